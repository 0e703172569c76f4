// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "FileParts.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "ByteSource.h"
#include "DictionaryReader.h"
#include "search/Sink.h"

namespace lotviza {

namespace {

constexpr int CarriageReturn = '\r';
constexpr int LineFeed = '\n';
constexpr int NoByte = -1;

// A part's reader opens nothing: its source hands out the file's
// descriptor, already open.
constexpr std::string_view PartName = "part";

// How far past a part's nominal end the next line start is looked for; a
// line longer than that makes the part the last one, read to the end.
constexpr off_t LineStartSearchLimit = 1024 * 1024;

bool StartsLine(int twoBefore, int before, int byte) {
  return (before == CarriageReturn && byte != LineFeed) ||
         (before == LineFeed && twoBefore == CarriageReturn);
}

// The first line start at or after position (1 or more), read in small
// pieces through source; -1 at the file's end, past the search limit or
// when a read fails: then the part before it goes on to the end.
off_t FirstLineStartFrom(ByteSource& source, int fd, off_t position) {
  char piece[512];
  off_t at = std::max<off_t>(position - 2, 0);
  int twoBefore = NoByte;
  int before = NoByte;
  while (at < position + LineStartSearchLimit) {
    const ssize_t count = source.ReadAt(fd, piece, sizeof piece, at);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return -1;
    for (ssize_t i = 0; i < count; ++i, ++at) {
      const int byte = static_cast<unsigned char>(piece[i]);
      if (at >= position && StartsLine(twoBefore, before, byte)) return at;
      twoBefore = before;
      before = byte;
    }
  }
  return -1;
}

// Serves one part of the file as if it were all of it: from begin to end
// (or to the file's end), at offsets of its own.
class PartSource final : public ByteSource {
 public:
  PartSource(ByteSource& file, int fd) : file_(file), fd_(fd) {}

  void Start(off_t begin, off_t end) {
    offset_ = begin;
    end_ = end;
    endedShort_ = false;
  }
  /// The file ended before the part did: it was shortened.
  bool EndedShort() const { return endedShort_; }

  int Open(const char*) override { return fd_; }
  int Close(int) override { return 0; }
  ssize_t Read(int, void* buffer, std::size_t size) override {
    if (end_ >= 0) size = std::min<std::size_t>(size, static_cast<std::size_t>(end_ - offset_));
    if (size == 0) return 0;
    const ssize_t count = file_.ReadAt(fd_, buffer, size, offset_);
    if (count > 0) offset_ += count;
    if (count == 0 && end_ >= 0) endedShort_ = true;
    return count;
  }

 private:
  ByteSource& file_;
  int fd_;
  off_t offset_ = 0;
  off_t end_ = -1;
  bool endedShort_ = false;
};

// What the search of a part found.
struct Part {
  std::string text;               // the lines, one after another
  std::vector<std::size_t> ends;  // where each ends in text
  bool done = false;
  std::exception_ptr error;

  void Reset() {
    text.clear();
    ends.clear();
    done = false;
    error = nullptr;
  }
};

class KeepingSink final : public ResultSink {
 public:
  explicit KeepingSink(Part& part) : part_(part) {}
  bool AppendLine(std::string_view line) override {
    part_.text += line;
    part_.ends.push_back(part_.text.size());
    return true;
  }

 private:
  Part& part_;
};

unsigned ThreadsFor(const PartPlan& plan) {
  unsigned threads = plan.Threads;
  if (threads == 0) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    threads = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                  ? static_cast<unsigned>(CPU_COUNT(&allowed))
                  : std::thread::hardware_concurrency();
  }
  return std::min(threads, PartPlan::MaxThreads);
}

// The parts in flight: workers claim them in file order, at most two per
// worker ahead of the one the calling thread hands over next.
class PartedRun {
 public:
  PartedRun(ByteSource& source, int fd, off_t size, const PartPlan& plan, const PartSearch& search,
            unsigned threads)
      : threads_(threads),
        source_(source),
        fd_(fd),
        size_(size),
        partBytes_(static_cast<off_t>(std::max<std::size_t>(plan.PartBytes, 1))),
        search_(search),
        parts_(2 * threads) {}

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

  void HandOver(ResultSink& sink) {
    for (std::size_t index = 0;; ++index) {
      Part& part = parts_[index % parts_.size()];
      {
        std::unique_lock lock(mutex_);
        partDone_.wait(lock,
                       [&] { return index >= partCount_ || (index < claimed_ && part.done); });
        if (index >= partCount_) return;
      }
      std::string_view text = part.text;
      std::size_t from = 0;
      for (const std::size_t end : part.ends) {
        if (!sink.AppendLine(text.substr(from, end - from))) return;
        from = end;
      }
      if (part.error) std::rethrow_exception(part.error);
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
    DictionaryReader reader(&partSource);
    for (;;) {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [&] {
        return stop_ || claimed_ >= partCount_ || claimed_ < handedOver_ + parts_.size();
      });
      if (stop_ || claimed_ >= partCount_) return;
      const std::size_t index = claimed_++;
      const off_t begin = nextBegin_;
      // The next part begins at the first line start past this one's
      // first byte and at or past its nominal end.
      const off_t nominalEnd = static_cast<off_t>(index + 1) * partBytes_;
      off_t end = nominalEnd < size_
                      ? FirstLineStartFrom(source_, fd_, std::max(nominalEnd, begin + 1))
                      : -1;
      if (end >= size_) end = -1;
      if (end < 0) partCount_ = index + 1;
      nextBegin_ = end;
      Part& part = parts_[index % parts_.size()];
      part.Reset();
      lock.unlock();

      partSource.Start(begin, end);
      bool endsData = false;
      try {
        reader.Open(PartName);
        KeepingSink kept(part);
        const bool dataGoesOn = search_(reader, kept);
        reader.Close();
        endsData = !dataGoesOn || partSource.EndedShort();
      } catch (...) {
        reader.CloseQuietly();
        part.error = std::current_exception();
        endsData = true;
      }

      lock.lock();
      part.done = true;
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
  const off_t size_;
  const off_t partBytes_;
  const PartSearch& search_;
  std::vector<Part> parts_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable room_;      // a part may be claimed, or stop
  std::condition_variable partDone_;  // a part is done, or no more come
  std::size_t claimed_ = 0;           // parts claimed so far
  std::size_t partCount_ = SIZE_MAX;  // known once the last is claimed
  std::size_t handedOver_ = 0;        // parts whose lines went to the sink
  off_t nextBegin_ = 0;               // where the next part to claim begins
  bool stop_ = false;
};

}  // namespace

bool SearchInParts(ByteSource& source, int fd, const PartPlan& plan, const PartSearch& search,
                   ResultSink& sink) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (static_cast<std::size_t>(status.st_size) < plan.MinimumFileBytes) return false;
  const unsigned threads = ThreadsFor(plan);
  if (threads < 2) return false;
  // A source that cannot read at offsets, or fails to, leaves the file to
  // the reader's own reads from the start, and their report.
  char first;
  if (source.ReadAt(fd, &first, 1, 0) < 0) return false;

  PartedRun run(source, fd, status.st_size, plan, search, threads);
  if (run.Start() == 0) return false;
  run.HandOver(sink);
  return true;
}

}  // namespace lotviza
