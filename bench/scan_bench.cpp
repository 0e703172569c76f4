// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// scan_bench FILE [ROUNDS]
//
// A developer tool: the line scan alone, without reading or the exact
// test. The first megabyte of FILE is loaded into memory and cut into runs
// of whole lines as the reader hands them over (64 KiB buffers, up to the
// last carriage return), which stay in the processor's cache as a buffer
// just filled by read() does. Every question below is then scanned over
// those runs again and again, about 200 MB in all, on every path this
// processor runs, ROUNDS times (5 unless given); the median time, the
// throughput and the candidates per megabyte are printed. The probes are
// the ones the searches build (the rarest letter first).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "search/DictionaryReader.h"
#include "search/LineScan.h"

namespace {

using lotviza::LineProbe;
using lotviza::ScanPath;

struct Run {
  const char* begin;
  const char* stop;
};

bool Count(void* counter, const char*, const char*) {
  ++*static_cast<long long*>(counter);
  return true;
}

LineProbe Probe(std::uint8_t length, std::initializer_list<LineProbe::Letter> letters) {
  LineProbe probe;
  probe.Length = length;
  for (const LineProbe::Letter& letter : letters) probe.AddLetter(letter.Offset, letter.Byte);
  return probe;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scan_bench FILE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::ifstream in(argv[1], std::ios::binary);
  std::string data;
  data.resize(1u << 20);
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(in.gcount()));
  data.append(lotviza::ScanOverread + 64, '\0');
  const std::size_t size = data.size() - lotviza::ScanOverread - 64;

  std::vector<Run> runs;
  for (std::size_t at = 0; at < size;) {
    const std::size_t length = std::min(lotviza::DictionaryReader::BufferSize, size - at);
    const char* begin = data.data() + at;
    const void* last = memrchr(begin, '\r', length > 0 ? length - 1 : 0);
    if (last == nullptr) break;
    const char* stop = static_cast<const char*>(last) + 1;
    runs.push_back({begin, stop});
    at = static_cast<std::size_t>(stop - data.data()) + (*stop == '\n' ? 1 : 0);
  }

  struct Question {
    const char* name;
    LineProbe probe;
  };
  // К 0xCA, Т 0xD2, С 0xD1, И 0xC8, В 0xC2.
  const Question questions[] = {
      {"pattern K-T, 5", Probe(5, {{0, 0xCA}, {2, 0xD2}})},
      {"rare S---I---V, 9", Probe(9, {{8, 0xC2}, {0, 0xD1}, {4, 0xC8}})},
      {"count 3", Probe(3, {})},
      {"count 5", Probe(5, {})},
      {"count 10", Probe(10, {})},
  };
  const std::pair<ScanPath, const char*> paths[] = {{ScanPath::Scalar, "plain"},
                                                    {ScanPath::Sse2, "SSE2"},
                                                    {ScanPath::Avx2, "AVX2"},
                                                    {ScanPath::Neon, "NEON"}};
  constexpr int Passes = 200;
  std::printf("%zu bytes in %zu runs, %d passes, median of %d rounds\n", size, runs.size(), Passes,
              rounds);
  for (const Question& question : questions) {
    for (const auto& [path, name] : paths) {
      if (!lotviza::ScanPathAvailable(path)) continue;
      std::vector<double> times;
      long long candidates = 0;
      for (int round = 0; round < rounds; ++round) {
        candidates = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < Passes; ++pass) {
          for (const Run& run : runs) {
            lotviza::ScanLines(path, question.probe, run.begin, run.stop, Count, &candidates);
          }
        }
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
      std::sort(times.begin(), times.end());
      const double median = times[times.size() / 2];
      const double bytes = static_cast<double>(size) * Passes;
      std::printf("%-20s %-6s %8.2f ms %6.1f GB/s %9.0f candidates/MB\n", question.name, name,
                  median * 1e3, bytes / 1e9 / median,
                  static_cast<double>(candidates) / bytes * 1e6);
    }
  }
  return 0;
}
