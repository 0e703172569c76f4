// search_bench [--pattern P] COUNT FILE
//
// A developer tool: runs the letter-count search (or, with --pattern, the
// pattern search with the bytes of P in slots 1.., "-" for a free position)
// over FILE and prints the lines read, the lines matched, the throughput of
// the search and the process's peak memory. FILE is handed to the search as
// its standard input, the way the program reads a dictionary when none is
// chosen, so any path serves.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "Errors.h"
#include "SearchRun.h"

namespace {

class CountingSink : public lotviza::ResultSink {
 public:
  void AppendLine(std::string_view) override { ++count; }
  long long count = 0;
};

class SilentPrompt : public lotviza::Prompt {
 public:
  void Show(std::string_view) override {}
};

int Usage() {
  std::fprintf(stderr, "usage: search_bench [--pattern P] COUNT FILE\n");
  return 2;
}

// Puts FILE at the start of standard input; false when it cannot be opened.
bool UseAsStandardInput(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) return false;
  close(fd);
  return true;
}

long long CountLines(const char* path) {
  if (!UseAsStandardInput(path)) return -1;
  lotviza::DictionaryReader reader;
  lotviza::LineText line;
  long long lines = 0;
  reader.Open("");
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    ++lines;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view pattern;
  bool byPattern = false;
  int arg = 1;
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
  CountingSink sink;
  SilentPrompt prompt;

  const long long linesRead = CountLines(path);
  if (linesRead < 0 || !UseAsStandardInput(path)) {
    std::perror(path);
    return 1;
  }
  const off_t bytes = lseek(STDIN_FILENO, 0, SEEK_END);
  lseek(STDIN_FILENO, 0, SEEK_SET);

  const auto start = std::chrono::steady_clock::now();
  try {
    if (byPattern) {
      lotviza::SearchByPattern(query, work, sink, prompt);
    } else {
      lotviza::SearchByLetterCount(query, work, sink, prompt);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "search failed: %s\n", error.what());
    return 1;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("lines read:    %lld\n", linesRead);
  std::printf("lines matched: %lld\n", sink.count);
  std::printf("seconds:       %.3f\n", elapsed.count());
  std::printf("MB/s:          %.1f\n", bytes / 1e6 / elapsed.count());
  std::printf("peak memory:   %ld KiB\n", usage.ru_maxrss);
  return 0;
}
