// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// read_bench [--threads N] [--offset N] [--size BYTES] FILE
//
// A developer tool: reads FILE to its end into a buffer, as the dictionary
// reader does but looking at nothing, and prints the time and throughput:
// the floor under any search of that file. One thread (the default) reads
// it from the start with read(2); --threads N (2 to 64) cuts the file into
// N spans of whole buffers and reads each with pread(2) on a thread of its
// own into a buffer of its own, as a parted search's workers would if they
// did nothing but copy: the floor under a search in N parts. The time
// counts from before the first thread starts to after the last has been
// joined. A buffer is 64 KiB (the reader's) unless --size says otherwise,
// and starts N bytes past a page boundary (0 unless given), which shows
// what a buffer that is not page-aligned costs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: read_bench [--threads N] [--offset N] [--size BYTES] FILE\n");
  return 2;
}

// Reads fd from its current offset to its end; the bytes read, -1 (errno
// set) when a read fails.
long long ReadToEnd(int fd, char* buffer, std::size_t size) {
  long long total = 0;
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) return total;
    total += count;
  }
}

// Reads fd from begin up to end (or its end, if sooner) at offsets; the
// bytes read, -1 (errno set) when a read fails.
long long ReadSpan(int fd, char* buffer, std::size_t size, off_t begin, off_t end) {
  long long total = 0;
  for (off_t at = begin; at < end;) {
    const std::size_t want = static_cast<std::size_t>(std::min<off_t>(end - at, size));
    const ssize_t count = pread(fd, buffer, want, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    at += count;
    total += count;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t offset = 0;
  std::size_t size = 64 * 1024;
  unsigned threads = 1;
  int arg = 1;
  while (arg + 1 < argc && argv[arg][0] == '-') {
    const std::string_view option = argv[arg];
    const std::size_t value = std::strtoull(argv[arg + 1], nullptr, 10);
    if (option == "--offset") {
      offset = value;
    } else if (option == "--size" && value > 0) {
      size = value;
    } else if (option == "--threads" && value >= 1 && value <= 64) {
      threads = static_cast<unsigned>(value);
    } else {
      return Usage();
    }
    arg += 2;
  }
  if (argc - arg != 1) return Usage();
  const char* path = argv[arg];

  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    std::fprintf(stderr, "read_bench: %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  if (threads > 1 && !S_ISREG(status.st_mode)) {
    std::fprintf(stderr, "read_bench: %s: --threads needs a regular file\n", path);
    return 1;
  }
  // One buffer a thread, each offset bytes past a page boundary of its own.
  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  const std::size_t stride = (offset + size + page - 1) / page * page;
  char* memory = static_cast<char*>(std::aligned_alloc(page, stride * threads));
  if (memory == nullptr) return Usage();
  std::memset(memory, 0, stride * threads);
  const auto buffer = [&](unsigned i) { return memory + i * stride + offset; };

  // Each thread's span is a whole number of buffers, so that every read
  // but the last starts at a multiple of the buffer size, as the reader's do.
  const off_t blocks = (status.st_size + static_cast<off_t>(size) - 1) / static_cast<off_t>(size);
  const off_t span = (blocks + threads - 1) / threads * static_cast<off_t>(size);
  std::vector<long long> totals(threads, 0);
  std::vector<int> errors(threads, 0);

  const auto start = std::chrono::steady_clock::now();
  if (threads == 1) {
    totals[0] = ReadToEnd(fd, buffer(0), size);
    if (totals[0] < 0) errors[0] = errno;
  } else {
    std::vector<std::thread> readers;
    for (unsigned i = 0; i < threads; ++i) {
      readers.emplace_back([&, i] {
        const off_t begin = static_cast<off_t>(i) * span;
        totals[i] = ReadSpan(fd, buffer(i), size, begin, begin + span);
        if (totals[i] < 0) errors[i] = errno;
      });
    }
    for (std::thread& reader : readers) reader.join();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close(fd);
  std::free(memory);

  long long total = 0;
  for (unsigned i = 0; i < threads; ++i) {
    if (errors[i] != 0) {
      std::fprintf(stderr, "read_bench: %s: %s\n", path, std::strerror(errors[i]));
      return 1;
    }
    total += totals[i];
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bytes read:    %lld\n", total);
  std::printf("threads:       %u\n", threads);
  std::printf("seconds:       %.4f\n", elapsed.count());
  std::printf("MB/s:          %.1f\n", static_cast<double>(total) / 1e6 / elapsed.count());
  std::printf("peak memory:   %ld KiB\n", usage.ru_maxrss);
  return 0;
}
