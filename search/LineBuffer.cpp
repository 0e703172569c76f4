// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/LineBuffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "search/Errors.h"
#include "search/LineScan.h"

namespace lotviza {

namespace {

using format::CarriageReturn;
using format::EndOfData;
using format::LineFeed;
using format::MaxLineBytes;

}  // namespace

void LineBuffer::FreeBuffer::operator()(char* buffer) const { std::free(buffer); }

LineBuffer::LineBuffer() = default;
LineBuffer::~LineBuffer() = default;

void LineBuffer::Start(ByteFeed& feed) {
  next_ = end_ = checked_ = fetchedEnd_ = nullptr;
  dataEnded_ = false;
  Resume(feed);
}

void LineBuffer::Resume(ByteFeed& feed) {
  feed_ = &feed;
  atEof_ = false;
  pendingErrno_ = 0;
  if (buffer_) return;
  // The buffer at a page boundary, with room after it for the scan's reads
  // past a line's end; zeroed, so that such reads never meet memory that
  // was never written.
  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t alignment = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  const std::size_t size = (BufferSize + ScanOverread + alignment - 1) / alignment * alignment;
  void* buffer = std::aligned_alloc(alignment, size);
  if (buffer == nullptr) throw std::bad_alloc();
  std::memset(buffer, 0, size);
  buffer_.reset(static_cast<char*>(buffer));
}

void LineBuffer::DropReadAhead() {
  next_ = end_ = checked_ = fetchedEnd_ = nullptr;
  dataEnded_ = false;
}

void LineBuffer::CheckForEndOfData(const char* upTo) {
  if (checked_ >= upTo) return;
  if (const void* stop = std::memchr(checked_, EndOfData, upTo - checked_)) {
    end_ = checked_ = static_cast<const char*>(stop);
    dataEnded_ = true;
    return;
  }
  checked_ = upTo;
}

void LineBuffer::EndDataAt(const char* position) {
  end_ = checked_ = position;
  dataEnded_ = true;
}

bool LineBuffer::Fill() {
  if (next_ != end_) {
    if (next_ < checked_ || *next_ != EndOfData) return true;
    end_ = checked_ = next_;
    dataEnded_ = true;
    return false;
  }
  if (dataEnded_ || atEof_ || feed_ == nullptr) return false;
  for (;;) {
    const ssize_t count = feed_->Read(buffer_.get(), BufferSize);
    if (count > 0) {
      // Ctrl-Z is looked for later, by whoever takes the bytes: a search
      // does it while it scans them.
      next_ = checked_ = buffer_.get();
      end_ = fetchedEnd_ = next_ + count;
      return Fill();
    }
    if (count < 0 && errno == EINTR) continue;
    atEof_ = true;
    // A failure ends the data here and is reported by the next check. A
    // broken pipe is an ordinary end.
    if (count < 0 && errno != EPIPE) pendingErrno_ = errno;
    return false;
  }
}

void LineBuffer::ReportPending() {
  if (pendingErrno_ == 0) return;
  const int errnoValue = pendingErrno_;
  pendingErrno_ = 0;
  throw IoError::FromErrno(errnoValue);
}

bool LineBuffer::AtEndAfterFill() {
  const bool atEnd = !Fill();
  ReportPending();
  return atEnd;
}

void LineBuffer::ReadLine(LineText& line) {
  // The usual line lies whole in the buffer, its line end included.
  const std::size_t available = end_ - next_;
  if (available > 0) {
    const std::size_t span = std::min(available, MaxLineBytes);
    const auto* found = static_cast<const char*>(std::memchr(next_, CarriageReturn, span));
    if (found != nullptr && found + 1 < end_) {
      CheckForEndOfData(found + 2);
      if (found + 1 < end_) {
        line.Assign({next_, static_cast<std::size_t>(found - next_)});
        next_ = found + 1;
        if (*next_ == LineFeed) ++next_;
        return;
      }
    }
  }

  char collected[MaxLineBytes];
  std::size_t length = 0;
  bool lineEndReached = false;
  while (length < MaxLineBytes && Fill()) {
    CheckForEndOfData(next_ + std::min<std::size_t>(end_ - next_, MaxLineBytes - length));
    const std::size_t span = std::min<std::size_t>(end_ - next_, MaxLineBytes - length);
    const void* carriageReturn = std::memchr(next_, CarriageReturn, span);
    const std::size_t take =
        carriageReturn ? static_cast<const char*>(carriageReturn) - next_ : span;
    std::memcpy(collected + length, next_, take);
    length += take;
    next_ += take;
    if (carriageReturn) {
      lineEndReached = true;
      break;
    }
  }
  line.Assign({collected, length});

  // Skip the rest of an over-long line, then the line end itself.
  while (Fill()) {
    const auto* carriageReturn =
        lineEndReached ? next_
                       : static_cast<const char*>(std::memchr(next_, CarriageReturn, end_ - next_));
    CheckForEndOfData(carriageReturn ? carriageReturn + 1 : end_);
    if (carriageReturn == nullptr || carriageReturn >= end_) {
      next_ = end_;
      continue;
    }
    next_ = carriageReturn + 1;
    if (Fill() && *next_ == LineFeed) ++next_;
    break;
  }
  ReportPending();
}

WholeLines LineBuffer::BufferedWholeLines() const {
  WholeLines lines;
  lines.Begin = lines.Stop = lines.Resume = next_;
  if (end_ - next_ < 2) return lines;
  // The last carriage return with a byte after it: ReadLine would take
  // that byte (a line feed, or the next line's first) without reading on.
  const void* last = memrchr(next_, CarriageReturn, end_ - 1 - next_);
  if (last == nullptr) return lines;
  lines.Stop = static_cast<const char*>(last) + 1;
  lines.Resume = *lines.Stop == LineFeed ? lines.Stop + 1 : lines.Stop;
  return lines;
}

}  // namespace lotviza
