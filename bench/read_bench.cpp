// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// read_bench [--offset N] [--size BYTES] FILE
//
// A developer tool: reads FILE to its end with read(2) into one buffer, as
// the dictionary reader does but looking at nothing, and prints the time
// and throughput: the floor under any search of that file. The buffer is
// 64 KiB (the reader's) unless --size says otherwise, and starts N bytes
// past a page boundary (0 unless given), which shows what a buffer that is
// not page-aligned costs.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: read_bench [--offset N] [--size BYTES] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t offset = 0;
  std::size_t size = 64 * 1024;
  int arg = 1;
  while (arg + 1 < argc && argv[arg][0] == '-') {
    const std::string_view option = argv[arg];
    const std::size_t value = std::strtoull(argv[arg + 1], nullptr, 10);
    if (option == "--offset") {
      offset = value;
    } else if (option == "--size" && value > 0) {
      size = value;
    } else {
      return Usage();
    }
    arg += 2;
  }
  if (argc - arg != 1) return Usage();
  const char* path = argv[arg];

  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  const std::size_t room = (offset + size + page - 1) / page * page;
  char* memory = static_cast<char*>(std::aligned_alloc(page, room));
  if (memory == nullptr) return Usage();
  std::memset(memory, 0, room);
  char* buffer = memory + offset;

  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "read_bench: %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  long long total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      std::fprintf(stderr, "read_bench: %s: %s\n", path, std::strerror(errno));
      return 1;
    }
    if (count == 0) break;
    total += count;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close(fd);
  std::free(memory);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bytes read:    %lld\n", total);
  std::printf("seconds:       %.4f\n", elapsed.count());
  std::printf("MB/s:          %.1f\n", static_cast<double>(total) / 1e6 / elapsed.count());
  std::printf("peak memory:   %ld KiB\n", usage.ru_maxrss);
  return 0;
}
