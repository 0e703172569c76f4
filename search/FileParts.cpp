// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/FileParts.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "search/ByteSource.h"
#include "search/Format.h"
#include "search/LineBuffer.h"
#include "search/Sink.h"

namespace lotviza {

namespace {

using format::CarriageReturn;
using format::LineFeed;
using format::StartsLine;

constexpr int NoByte = -1;

// The first line start at or after from among count bytes at position at,
// the two bytes before them being twoBefore and before (NoByte where not
// known); -1 when none is there, or the last byte may end a line whose
// start only the next byte shows.
off_t FirstLineStartIn(const char* data, std::size_t count, off_t at, int twoBefore, int before,
                       off_t from) {
  const off_t end = at + static_cast<off_t>(count);
  const auto byteAt = [&](off_t position) -> int {
    if (position >= at) return static_cast<unsigned char>(data[position - at]);
    if (position == at - 1) return before;
    if (position == at - 2) return twoBefore;
    return NoByte;
  };
  for (off_t position = std::max(from, at); position < end;) {
    if (StartsLine(byteAt(position - 2), byteAt(position - 1), byteAt(position))) return position;
    if (byteAt(position) == CarriageReturn || byteAt(position - 1) == CarriageReturn) {
      ++position;
      continue;
    }
    // A line starts only one or two bytes after a carriage return.
    const void* next = std::memchr(data + (position - at), CarriageReturn,
                                   static_cast<std::size_t>(end - position));
    if (next == nullptr) return -1;
    position = at + (static_cast<const char*>(next) - data) + 1;
  }
  return -1;
}

// The last line start among count bytes at position at (as
// FirstLineStartIn), or -1.
off_t LastLineStartIn(const char* data, std::size_t count, off_t at, int twoBefore, int before) {
  const off_t end = at + static_cast<off_t>(count);
  for (std::size_t rest = count; rest > 0;) {
    const void* found = memrchr(data, CarriageReturn, rest);
    if (found == nullptr) break;
    const off_t cr = at + (static_cast<const char*>(found) - data);
    if (cr + 1 < end && data[cr + 1 - at] != LineFeed) return cr + 1;
    if (cr + 2 < end) return cr + 2;  // after its line feed
    rest = static_cast<std::size_t>(cr - at);
  }
  const int first = count > 0 ? static_cast<unsigned char>(data[0]) : NoByte;
  if (count >= 2 && before == CarriageReturn && first == LineFeed) return at + 1;
  if (count >= 1 && StartsLine(twoBefore, before, first)) return at;
  return -1;
}

// Serves one part of the file as if it were all of it: the lines that
// start at or after its first byte and before its end (the next part's
// first byte); the last part goes on to the file's end. Where lines start
// is judged by the bytes as read here, in the same read as the line's
// first bytes or its reader's bytes before them, so a file rewritten
// meanwhile gives no line that starts where the bytes as read show none.
//
// The line that crosses the part's end is served to its line end, or to
// as much of it as a line keeps and one byte more, whichever comes first:
// the rest of a long line is read once, by the parts it covers, which find
// no line start in their spans and look there for byte 26.
class PartSource final : public ByteFeed {
 public:
  PartSource(ByteSource& file, int fd) : file_(file), fd_(fd) {}

  /// end < 0: the last part.
  void Start(off_t begin, off_t end) {
    begin_ = begin;
    end_ = end;
    // Whether byte begin starts a line shows from the two before it.
    offset_ = std::max<off_t>(begin - 2, 0);
    twoBefore_ = before_ = NoByte;
    lastStart_ = begin;
    state_ = begin == 0 ? State::Lines : State::Seeking;
    endedShort_ = false;
    endOfData_ = false;
    failedSeeking_ = false;
    sawLineEnd_ = false;
    noLineStart_ = false;
    cutKept_ = false;
    endAfterCut_ = false;
  }
  /// The file ended before the part did: it was shortened.
  bool EndedShort() const { return endedShort_; }
  /// Byte 26 came before the part's first line start.
  bool EndOfDataFirst() const { return endOfData_; }
  /// A read failed before the part's first line start, and before any
  /// line end: inside the line that an earlier part began.
  bool FailedInLine() const { return failedSeeking_ && !sawLineEnd_; }
  /// No line starts or ends in the part: the line before goes on past it.
  bool LineGoesOn() const { return noLineStart_ && !sawLineEnd_; }
  /// The line that crosses the part's end was served only as far as it is
  /// kept, and the reader has met the end after it: it is the line the
  /// reader handles last.
  bool EndAfterCut() const { return endAfterCut_; }

  ssize_t Read(char* bytes, std::size_t size) override {
    while (state_ == State::Seeking) {
      const ssize_t count = ReadFile(bytes, size);
      if (count < 0 && errno != EINTR) failedSeeking_ = true;
      if (count <= 0) return count;
      const off_t at = offset_;
      const off_t readEnd = at + count;
      off_t start =
          FirstLineStartIn(bytes, static_cast<std::size_t>(count), at, twoBefore_, before_, begin_);
      if (end_ >= 0 && start >= end_) start = -1;
      // Up to the line start, the bytes are the end of a line that an
      // earlier part served as far as it keeps lines: byte 26 among them
      // ends the data there.
      const off_t passedFrom = std::max(at, begin_);
      off_t passedTo = start >= 0 ? start : readEnd;
      if (end_ >= 0) passedTo = std::min(passedTo, end_);
      if (passedTo > passedFrom &&
          std::memchr(bytes + (passedFrom - at), format::EndOfData,
                      static_cast<std::size_t>(passedTo - passedFrom)) != nullptr) {
        state_ = State::Ended;
        endOfData_ = true;
        return 0;
      }
      if (start < 0) {
        if (end_ >= 0 && readEnd >= end_) {
          state_ = State::Ended;
          noLineStart_ = true;
          return 0;
        }
        // A carriage return ends the line once the byte after it is read.
        const off_t from = std::max(at, begin_ - 1);
        if (before_ == CarriageReturn && offset_ - 1 >= begin_ - 1) sawLineEnd_ = true;
        if (readEnd - 1 > from &&
            std::memchr(bytes + (from - at), CarriageReturn,
                        static_cast<std::size_t>(readEnd - 1 - from)) != nullptr) {
          sawLineEnd_ = true;
        }
        Advance(bytes, static_cast<std::size_t>(count));
        continue;
      }
      // Served from the line start on, as if read from there.
      const auto skipped = static_cast<std::size_t>(start - at);
      Advance(bytes, skipped);
      const std::size_t rest = static_cast<std::size_t>(count) - skipped;
      std::memmove(bytes, bytes + skipped, rest);
      state_ = State::Lines;
      return Serve(bytes, rest);
    }
    if (state_ == State::Ended) {
      endAfterCut_ = cutKept_;
      return 0;
    }
    if (size == 0) return 0;
    const ssize_t count = ReadFile(bytes, size);
    if (count <= 0) return count;
    return Serve(bytes, static_cast<std::size_t>(count));
  }

 private:
  enum class State { Seeking, Lines, Ended };

  ssize_t ReadFile(char* bytes, std::size_t size) {
    const ssize_t count = file_.ReadAt(fd_, bytes, size, offset_);
    if (count == 0) {
      state_ = State::Ended;
      if (end_ >= 0) endedShort_ = true;
    }
    return count;
  }

  // The bytes read at offset_ are passed over.
  void Advance(const char* bytes, std::size_t count) {
    if (count >= 2) {
      twoBefore_ = static_cast<unsigned char>(bytes[count - 2]);
      before_ = static_cast<unsigned char>(bytes[count - 1]);
    } else if (count == 1) {
      twoBefore_ = before_;
      before_ = static_cast<unsigned char>(bytes[0]);
    }
    offset_ += static_cast<off_t>(count);
  }

  // The bytes read at offset_ are handed to the reader, up to the first
  // line start at or past the part's end, or as far as the line that
  // crosses it is kept.
  ssize_t Serve(const char* bytes, std::size_t count) {
    if (end_ >= 0) {
      const auto beforeEnd =
          static_cast<std::size_t>(std::clamp<off_t>(end_ - offset_, 0, static_cast<off_t>(count)));
      if (beforeEnd > 0) {
        const off_t last = LastLineStartIn(bytes, beforeEnd, offset_, twoBefore_, before_);
        if (last >= 0) lastStart_ = last;
      }
      off_t cut = FirstLineStartIn(bytes, count, offset_, twoBefore_, before_, end_);
      const off_t kept = std::max(end_, lastStart_ + static_cast<off_t>(MaxLineBytes) + 1);
      if (cut < 0 || cut > kept) {
        cut = offset_ + static_cast<off_t>(count) >= kept ? kept : -1;
        cutKept_ = cut >= 0;
      }
      if (cut >= 0) {
        count = static_cast<std::size_t>(cut - offset_);
        state_ = State::Ended;
      }
    }
    Advance(bytes, count);
    return static_cast<ssize_t>(count);
  }

  ByteSource& file_;
  int fd_;
  off_t begin_ = 0;
  off_t end_ = -1;
  off_t offset_ = 0;     // where the next read reads
  off_t lastStart_ = 0;  // the last line start before the end served so far
  int twoBefore_ = NoByte;
  int before_ = NoByte;
  State state_ = State::Lines;
  bool endedShort_ = false;
  bool endOfData_ = false;
  bool failedSeeking_ = false;
  bool sawLineEnd_ = false;
  bool noLineStart_ = false;
  bool cutKept_ = false;
  bool endAfterCut_ = false;
};

// What the search of a part found.
struct Part {
  std::unique_ptr<LineBatch> Lines;  // made by the sink, filled on the worker
  std::string CutLine;               // the last line, when it was cut (below)
  bool Done = false;
  std::exception_ptr Error;
  // The last line was kept from only its first bytes: the rest, in later
  // parts, may still fail to be read, and then the line is not handed
  // over, as a reader from the start would not hand it over.
  bool LastLineCut = false;
  bool FailedBeforeFirstLine = false;  // the read of such a rest failed
  bool NoLineStart = false;            // such a rest goes on past this part

  void Reset(ResultSink& sink) {
    Lines = sink.MakeBatch();
    CutLine.clear();
    Done = false;
    Error = nullptr;
    LastLineCut = FailedBeforeFirstLine = NoLineStart = false;
  }
};

class KeepingSink final : public ResultSink {
 public:
  KeepingSink(Part& part, const PartSource& source) : part_(part), source_(source) {}
  bool AppendLine(std::string_view line) override {
    // The line the reader handles last once it has met the end after a
    // cut line is that line: it is kept apart, to be handed over or not.
    if (source_.EndAfterCut()) {
      part_.CutLine.assign(line);
      part_.LastLineCut = true;
    } else {
      part_.Lines->Add(line);
    }
    return true;
  }

 private:
  Part& part_;
  const PartSource& source_;
};

// The parts in flight: workers claim them in file order, at most two per
// worker ahead of the one the calling thread hands over next.
class PartedRun {
 public:
  PartedRun(ByteSource& source, int fd, off_t size, const PartLayout& layout,
            const PartSearch& search, ResultSink& sink)
      : threads_(layout.Threads),
        source_(source),
        fd_(fd),
        partBytes_(static_cast<off_t>(std::max<std::size_t>(layout.PartBytes, 1))),
        search_(search),
        sink_(sink),
        plannedCount_(
            static_cast<std::size_t>(std::max<off_t>((size + partBytes_ - 1) / partBytes_, 1))),
        parts_(2 * layout.Threads) {
    partCount_ = plannedCount_;
  }

  ~PartedRun() { StopWorkers(); }

  /// How many workers run.
  unsigned Start() {
    for (unsigned i = 0; i < threads_; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // as many as the system gives
      }
    }
    return static_cast<unsigned>(workers_.size());
  }

  void HandOver() {
    ResultSink& sink = sink_;
    // A line whose rest is still to be read by later parts.
    std::string held;
    bool holding = false;
    for (std::size_t index = 0;; ++index) {
      Part& part = parts_[index % parts_.size()];
      {
        std::unique_lock lock(mutex_);
        partDone_.wait(lock,
                       [&] { return index >= partCount_ || (index < claimed_ && part.Done); });
        if (index >= partCount_) {
          if (holding) sink.AppendLine(held);
          return;
        }
      }
      if (holding && !part.NoLineStart) {
        holding = false;
        if (part.FailedBeforeFirstLine) std::rethrow_exception(part.Error);
        if (!sink.AppendLine(held)) return;
      }
      // The part's lines at once, as the sink made them.
      if (!sink.AppendBatch(std::move(part.Lines))) return;
      if (part.LastLineCut) {
        held = std::move(part.CutLine);
        holding = true;
      }
      if (part.Error) std::rethrow_exception(part.Error);
      std::lock_guard lock(mutex_);
      handedOver_ = index + 1;
      room_.notify_all();
    }
  }

 private:
  void StopWorkers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    room_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  void Work() {
    PartSource partSource(source_, fd_);
    LineBuffer lines;
    for (;;) {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [&] {
        return stop_ || claimed_ >= partCount_ || claimed_ < handedOver_ + parts_.size();
      });
      if (stop_ || claimed_ >= partCount_) return;
      const std::size_t index = claimed_++;
      Part& part = parts_[index % parts_.size()];
      part.Reset(sink_);
      lock.unlock();

      // Where the part's lines start is found by its own reads, outside
      // the lock.
      const off_t begin = static_cast<off_t>(index) * partBytes_;
      const off_t end = index + 1 < plannedCount_ ? begin + partBytes_ : -1;
      partSource.Start(begin, end);
      bool endsData = false;
      try {
        lines.Start(partSource);
        KeepingSink kept(part, partSource);
        const bool dataGoesOn = search_(lines, kept);
        endsData = !dataGoesOn || partSource.EndedShort() || partSource.EndOfDataFirst();
      } catch (...) {
        part.Error = std::current_exception();
        part.FailedBeforeFirstLine = partSource.FailedInLine();
        endsData = true;
      }
      part.NoLineStart = partSource.LineGoesOn();

      lock.lock();
      part.Done = true;
      // Byte 26, a shortened file or a failure: no later part is handed
      // over, and none is claimed any more.
      if (endsData) partCount_ = std::min(partCount_, index + 1);
      partDone_.notify_all();
      if (endsData) room_.notify_all();
    }
  }

  const unsigned threads_;
  ByteSource& source_;
  const int fd_;
  const off_t partBytes_;
  const PartSearch& search_;
  ResultSink& sink_;
  const std::size_t plannedCount_;  // parts of the file at its size as the run began
  std::vector<Part> parts_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable room_;      // a part may be claimed, or stop
  std::condition_variable partDone_;  // a part is done, or no more come
  std::size_t claimed_ = 0;           // parts claimed so far
  std::size_t partCount_;             // fewer once the data ends early
  std::size_t handedOver_ = 0;        // parts whose lines went to the sink
  bool stop_ = false;
};

}  // namespace

std::size_t PartBytesFor(std::uint64_t fileBytes, unsigned threads) {
  constexpr double HandOverBytes = 128 * 1024;  // searched in the time a hand-over takes
  constexpr std::size_t Grain = 64 * 1024;
  const double share = static_cast<double>(fileBytes) / std::max(threads, 1u);
  const double best = std::sqrt(2 * HandOverBytes * share);
  if (best >= static_cast<double>(MaxPartBytes)) return MaxPartBytes;
  return std::max(static_cast<std::size_t>(best) / Grain * Grain, Grain);
}

PartLayout LayoutFor(std::uint64_t fileBytes, const PartPlan& plan, unsigned processors) {
  if (fileBytes < plan.MinimumFileBytes) return {};
  unsigned threads = plan.Threads;
  if (threads == 0) {
    threads = processors;
    if (threads == 2 && fileBytes < PartPlan::MinimumFileBytesOnTwo) return {};
  }
  threads = std::min(threads, PartPlan::MaxThreads);
  if (threads < 2) return {};
  return {threads, plan.PartBytes != 0 ? plan.PartBytes : PartBytesFor(fileBytes, threads)};
}

unsigned AllowedProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  }
  return std::thread::hardware_concurrency();
}

bool SearchInParts(ByteSource& source, int fd, off_t size, const PartPlan& plan,
                   const PartSearch& search, ResultSink& sink) {
  if (size < 0) return false;
  const PartLayout layout = LayoutFor(static_cast<std::uint64_t>(size), plan, AllowedProcessors());
  if (layout.Threads < 2) return false;
  // A source that cannot read at offsets, or fails to, leaves the file to
  // the reader's own reads from the start, and their report.
  char first;
  if (source.ReadAt(fd, &first, 1, 0) < 0) return false;

  PartedRun run(source, fd, size, layout, search, sink);
  if (run.Start() == 0) return false;
  run.HandOver();
  return true;
}

}  // namespace lotviza
