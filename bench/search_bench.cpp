// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// search_bench [--path scalar|sse2|avx2|neon] [--threads N] [--part-bytes B] [--pattern P]
//              COUNT FILE
//
// A developer tool: runs the letter-count search (or, with --pattern, the
// pattern search with the bytes of P in slots 1.., "-" for a free position)
// over FILE once and prints the lines matched, the threads that searched
// it (1: one reader from start to end) and the bytes of a part, the
// search's time and throughput, the process's peak memory and its read
// calls. --threads N parts a large file among N worker threads, at most 4
// (1: read from start to end; without it, as the program does);
// --part-bytes B makes every part B bytes instead of the size the program
// picks. FILE, a file or a FIFO, is searched the way the program searches
// a chosen dictionary: by the name dic1.txt, which is a link to it in a
// scratch folder made for the run. A file that cannot be searched ends the
// tool with its message and status 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "search/Errors.h"
#include "search/FileParts.h"
#include "search/SearchRun.h"

namespace {

class CountingSink : public lotviza::ResultSink {
 public:
  bool AppendLine(std::string_view) override {
    ++count;
    return true;
  }
  long long count = 0;
};

class SilentPrompt : public lotviza::Prompt {
 public:
  void Show(std::string_view) override {}
};

int Usage() {
  std::fprintf(stderr,
               "usage: search_bench [--path scalar|sse2|avx2|neon] [--threads N] [--part-bytes B] "
               "[--pattern P] COUNT FILE\n");
  return 2;
}

int Fail(const char* path, const std::string& message) {
  std::fprintf(stderr, "search_bench: %s: %s\n", path, message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view pattern;
  bool byPattern = false;
  lotviza::ScanPath scanPath = lotviza::ScanPath::Fastest;
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--path") == 0) {
    const std::string_view name = argv[arg + 1];
    if (name == "scalar") {
      scanPath = lotviza::ScanPath::Scalar;
    } else if (name == "sse2") {
      scanPath = lotviza::ScanPath::Sse2;
    } else if (name == "avx2") {
      scanPath = lotviza::ScanPath::Avx2;
    } else if (name == "neon") {
      scanPath = lotviza::ScanPath::Neon;
    } else {
      return Usage();
    }
    if (!lotviza::ScanPathAvailable(scanPath)) {
      std::fprintf(stderr, "search_bench: this processor does not run %s\n", argv[arg + 1]);
      return 1;
    }
    arg += 2;
  }
  unsigned threads = 0;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--threads") == 0) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(argv[arg + 1], &end, 10);
    if (*argv[arg + 1] == '\0' || *end != '\0' || value < 1 || value > 64) return Usage();
    threads = static_cast<unsigned>(value);
    arg += 2;
  }
  std::size_t partBytes = 0;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--part-bytes") == 0) {
    char* end = nullptr;
    partBytes = std::strtoull(argv[arg + 1], &end, 10);
    if (*argv[arg + 1] == '\0' || *end != '\0' || partBytes == 0) return Usage();
    arg += 2;
  }
  if (arg < argc && std::strcmp(argv[arg], "--pattern") == 0) {
    if (arg + 1 >= argc) return Usage();
    pattern = argv[arg + 1];
    byPattern = true;
    arg += 2;
  }
  if (argc - arg != 2) return Usage();
  const char* count = argv[arg];
  const char* path = argv[arg + 1];

  lotviza::QueryState query;
  query.SetCountText(count);
  for (std::size_t i = 0; i < pattern.size() && i < 9; ++i) {
    query.SetLetterSlot(static_cast<int>(i) + 1, pattern.substr(i, 1));
  }
  lotviza::SearchWork work;
  work.Settings.Path = scanPath;
  work.Settings.Parts.Threads = threads;
  if (partBytes != 0) work.Settings.Parts.PartBytes = partBytes;
  CountingSink sink;
  SilentPrompt prompt;

  struct stat status {};
  if (stat(path, &status) != 0) return Fail(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    return Fail(path, "not a file or a pipe");
  }
  char* const target = realpath(path, nullptr);
  if (target == nullptr) return Fail(path, std::strerror(errno));
  char folder[] = "/tmp/search_bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return Fail(path, std::strerror(errno));
  const std::string link = std::string(folder) + "/dic1.txt";
  const bool linked = symlink(target, link.c_str()) == 0 && chdir(folder) == 0;
  std::free(target);
  struct RemoveOnExit {
    const std::string& link;
    const char* folder;
    ~RemoveOnExit() {
      unlink(link.c_str());
      rmdir(folder);
    }
  } removeOnExit{link, folder};
  if (!linked) return Fail(path, std::strerror(errno));
  query.ChooseDictionary(1);

  const auto start = std::chrono::steady_clock::now();
  try {
    if (byPattern) {
      lotviza::SearchByPattern(query, work, sink, prompt);
    } else {
      lotviza::SearchByLetterCount(query, work, sink, prompt);
    }
  } catch (const lotviza::SearchError& error) {
    return Fail(path, error.Message());
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const lotviza::PartLayout layout =
      S_ISREG(status.st_mode)
          ? lotviza::LayoutFor(static_cast<std::uint64_t>(status.st_size), work.Settings.Parts,
                               lotviza::AllowedProcessors())
          : lotviza::PartLayout{};
  std::printf("lines matched: %lld\n", sink.count);
  std::printf("threads:       %u\n", layout.Threads < 2 ? 1 : layout.Threads);
  if (layout.Threads >= 2) std::printf("part bytes:    %zu\n", layout.PartBytes);
  std::printf("seconds:       %.4f\n", elapsed.count());
  if (S_ISREG(status.st_mode)) {
    std::printf("MB/s:          %.1f\n",
                static_cast<double>(status.st_size) / 1e6 / elapsed.count());
  }
  std::printf("peak memory:   %ld KiB\n", usage.ru_maxrss);
  // read(2) and pread(2) calls of the whole process, as Linux counts them.
  if (std::FILE* io = std::fopen("/proc/self/io", "r")) {
    char line[64];
    long long calls = -1;
    while (std::fgets(line, sizeof line, io) != nullptr) {
      if (std::sscanf(line, "syscr: %lld", &calls) == 1) break;
    }
    std::fclose(io);
    if (calls >= 0) std::printf("read calls:    %lld\n", calls);
  }
  return 0;
}
