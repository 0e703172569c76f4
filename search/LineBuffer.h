// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Cuts bytes into the lines of the dictionary format (search/Format.h).
//
// A line buffer knows bytes and line ends, never how a file was opened: a
// feed hands it bytes (the dictionary's reads through its ByteSource, or a
// part of a file read at offsets), and it keeps one buffer of them. Only
// the current line exists for the caller, or, for a search that looks at
// lines where they lie, the whole lines in the buffer (WholeLines), which
// the search also looks through for byte 26. A failed read ends the data
// where it happens and is reported by the next check.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>

#include "search/Format.h"
#include "search/ShortString.h"

namespace lotviza {

using format::MaxHeadwordLength;
using format::MaxLineBytes;

using LineText = ShortString<format::MaxLineBytes>;

/// A run of whole lines in a line buffer: Begin starts a line, the byte
/// before Stop is the carriage return of the last one, and Resume is where
/// the line after it starts (past its line feed). The bytes up to Stop +
/// ScanOverread are readable. The run may hold a byte 26, which the buffer
/// has not looked for: whoever takes the lines does (see EndDataAt).
struct WholeLines {
  const char* Begin = nullptr;
  const char* Stop = nullptr;
  const char* Resume = nullptr;
  bool Empty() const { return Begin == Stop; }
};

/// Where a line buffer's bytes come from, read by read.
class ByteFeed {
 public:
  /// As read(2): the count read, 0 at the end, -1 with errno set.
  virtual ssize_t Read(char* buffer, std::size_t size) = 0;

 protected:
  ~ByteFeed() = default;
};

class LineBuffer {
 public:
  /// 64 KiB, starting at a page boundary: read() copies into a destination
  /// a few bytes past a page start several times slower on Linux
  /// (bench/read_bench shows it), and 64 KiB is scanned while it is still
  /// in the processor's cache.
  static constexpr std::size_t BufferSize = 64 * 1024;

  LineBuffer();
  ~LineBuffer();
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  /// Reads from feed, which must outlive the reading, from its first byte:
  /// what the buffer held is dropped.
  void Start(ByteFeed& feed);
  /// Reads on from feed after the bytes the buffer still holds (standard
  /// input from one search to the next); a byte 26 already met stays, an
  /// earlier end or failure is looked at afresh.
  void Resume(ByteFeed& feed);

  /// True when no further character can be read. Throws IoError.
  bool AtEnd() {
    // Most calls find the next line already in the buffer.
    if (next_ != end_ && (next_ < checked_ || *next_ != format::EndOfData)) return false;
    return AtEndAfterFill();
  }
  /// The next line without its line end, at most MaxLineBytes characters.
  /// Throws IoError.
  void ReadLine(LineText& line);

  /// The whole lines that lie in the buffer from the next one on, each
  /// with the byte after its carriage return already read, so that taking
  /// them is the same as reading them one by one with ReadLine, as long as
  /// they hold no byte 26. Empty when the next line is not whole in the
  /// buffer (then ReadLine, which reads on, takes it). Reads nothing itself
  /// and cannot fail.
  WholeLines BufferedWholeLines() const;
  /// Takes the lines of the buffer up to position, which is where a line
  /// starts (a WholeLines' Resume, or the start of one of its lines); the
  /// caller has made sure that no byte 26 lies before it.
  void SkipTo(const char* position) {
    next_ = position;
    if (checked_ < position) checked_ = position;
  }
  /// The data ends at position, a byte 26 the caller found at or after the
  /// next line's start; nothing after it is ever read.
  void EndDataAt(const char* position);
  /// Whether byte 26 has ended the data.
  bool EndOfDataMet() const { return dataEnded_; }

  /// How many bytes were read from the feed and not yet taken.
  std::size_t ReadAhead() const { return static_cast<std::size_t>(fetchedEnd_ - next_); }
  /// Forgets the bytes read ahead, and a byte 26 among them.
  void DropReadAhead();

 private:
  struct FreeBuffer {
    void operator()(char* buffer) const;
  };

  bool AtEndAfterFill();
  // Makes at least one byte available; false at the end of the data.
  bool Fill();
  // Looks for Ctrl-Z up to upTo (at most the end) where no one has looked
  // yet, and ends the data there.
  void CheckForEndOfData(const char* upTo);
  // Throws the pending error, once.
  void ReportPending();

  ByteFeed* feed_ = nullptr;
  std::unique_ptr<char, FreeBuffer> buffer_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;         // end of the usable data, at a Ctrl-Z if met
  const char* checked_ = nullptr;     // no Ctrl-Z before it, from the buffer's start
  const char* fetchedEnd_ = nullptr;  // end of what was read from the feed
  bool dataEnded_ = false;            // byte 26 met: nothing further is ever read
  bool atEof_ = false;                // the feed reported the end, or a failure
  int pendingErrno_ = 0;              // a read failure waiting for the next check
};

}  // namespace lotviza
