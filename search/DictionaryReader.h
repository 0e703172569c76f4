// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Reads a dictionary line by line, and takes the headword from a line.
//
// A dictionary is 8-bit text, one entry per line: a headword, a space, an
// explanation. A carriage return ends a line and a line feed right after it
// belongs to the line end; a line feed anywhere else is an ordinary
// character. Byte 26 (Ctrl-Z) or the physical end ends the data. Only the
// first 250 characters of a line are kept; the rest of it is skipped.
//
// The reader goes through a buffer and never holds more of the file than
// that buffer: only the current line exists for the caller, or, for a
// search that looks at lines where they lie, the whole lines in the buffer
// (WholeLines), which the search also looks through for byte 26. The empty
// name means the process's standard input, which is read where it stands,
// never rewound, and stays open after Close. The bytes come through a
// ByteSource, the system's unless the caller hands in another.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string_view>

#include "ByteSource.h"
#include "LineScan.h"
#include "ShortString.h"

namespace lotviza {

/// The characters of a line that are kept; the rest of it is skipped.
inline constexpr std::size_t MaxLineLength = 250;
/// The characters of a headword that are kept: a count of 11 stands for a
/// headword of 11 characters or more.
inline constexpr std::size_t MaxHeadwordLength = 11;

using LineText = ShortString<MaxLineLength>;
using HeadwordText = ShortString<MaxHeadwordLength>;

/// The headword of a line: the text before its first space, trimmed, cut to
/// MaxHeadwordLength characters. Empty when the line has no space or begins with one.
HeadwordText ExtractHeadword(std::string_view line);

/// A run of whole lines in the reader's buffer: begin starts a line, the
/// byte before stop is the carriage return of the last one, and resume is
/// where the line after it starts (past its line feed). The bytes up to
/// stop + ScanOverread are readable. The run may hold a byte 26, which the
/// reader has not looked for: whoever takes the lines does (see EndDataAt).
struct WholeLines {
  const char* begin = nullptr;
  const char* stop = nullptr;
  const char* resume = nullptr;
  bool Empty() const { return begin == stop; }
};

class DictionaryReader {
 public:
  /// 64 KiB, starting at a page boundary: read() copies into a
  /// destination a few bytes past a page start several times slower on
  /// Linux (bench/read_bench shows it), and 64 KiB is scanned while it is
  /// still in the processor's cache.
  static constexpr std::size_t BufferSize = 64 * 1024;
  /// Byte 26 (Ctrl-Z), which ends the data.
  static constexpr char EndOfData = 26;

  /// Reads through source, which must outlive the reader; without one,
  /// through a SystemSource of its own.
  explicit DictionaryReader(ByteSource* source = nullptr);
  ~DictionaryReader();
  DictionaryReader(const DictionaryReader&) = delete;
  DictionaryReader& operator=(const DictionaryReader&) = delete;

  /// Opens the named file for reading (the empty name: standard input),
  /// closing whatever was open. Throws IoError.
  void Open(std::string_view name);
  /// True when no further character can be read. Throws IoError.
  bool AtEnd() {
    // Most calls find the next line already in the buffer.
    if (current_ != nullptr && current_->next != current_->end &&
        (current_->next < current_->checked || *current_->next != EndOfData))
      return false;
    return AtEndAfterFill();
  }
  /// The next line without its line end, at most 250 characters. Throws IoError.
  void ReadLine(LineText& line);

  /// The whole lines that lie in the buffer from the next one on, each
  /// with the byte after its carriage return already read, so that taking
  /// them is the same as reading them one by one with ReadLine, as long as
  /// they hold no byte 26. Empty when the next line is not whole in the
  /// buffer (then ReadLine, which reads on, takes it). Reads nothing itself
  /// and cannot fail.
  WholeLines BufferedWholeLines() const;
  /// Takes the lines of the buffer up to position, which is where a line
  /// starts (a WholeLines' resume, or the start of one of its lines); the
  /// caller has made sure that no byte 26 lies before it.
  void SkipTo(const char* position) {
    current_->next = position;
    if (current_->checked < position) current_->checked = position;
  }
  /// The data ends at position, a byte 26 the caller found at or after the
  /// next line's start; nothing after it is ever read.
  void EndDataAt(const char* position);
  /// Releases the file; standard input stays open. Throws IoError.
  void Close();
  /// Releases the file without reporting anything; for unwinding.
  void CloseQuietly() noexcept;

  bool IsOpen() const { return state_ != State::Closed; }
  /// The descriptor of the file open for reading, for a search that reads
  /// it in parts of its own through SourceOfBytes(); -1 for standard input
  /// or no input.
  int FileDescriptor() const { return state_ == State::File ? file_.fd : -1; }
  ByteSource& SourceOfBytes() const { return *source_; }
  /// Whether byte 26 has ended the data of what is open.
  bool EndOfDataMet() const { return current_ != nullptr && current_->dataEnded; }

 private:
  enum class State { Closed, File, StandardInput, NullInput };

  // One stream of bytes with its buffer. Standard input has its own, kept
  // across opens, so that what was read ahead of one search is not lost to
  // the next.
  struct FreeBuffer {
    void operator()(char* buffer) const;
  };
  struct Source {
    int fd = -1;
    std::unique_ptr<char, FreeBuffer> buffer;
    const char* next = nullptr;
    const char* end = nullptr;         // end of the usable data, at a Ctrl-Z if met
    const char* checked = nullptr;     // no Ctrl-Z before it, from the buffer's start
    const char* fetchedEnd = nullptr;  // end of what was read from the system
    bool dataEnded = false;            // byte 26 met: nothing further is ever read
    bool atEof = false;                // the system reported the end, or a failure
    int pendingErrno = 0;              // a read failure waiting for the next check

    void Reset();
  };

  bool AtEndAfterFill();
  // Hands read-ahead bytes back to a seekable standard input.
  void ReturnUnreadInput() noexcept;
  // Makes at least one byte available; false at the end of the data.
  bool Fill(Source& source);
  // Looks for Ctrl-Z in the buffer up to upTo (at most its end) where no
  // one has looked yet, and ends the data there.
  static void CheckForEndOfData(Source& source, const char* upTo);
  static std::unique_ptr<char, FreeBuffer> MakeBuffer();
  // Throws the pending error, once.
  void ReportPending(Source& source);
  [[noreturn]] void ThrowNotReadable() const;
  int Release() noexcept;

  ssize_t Fetch(int fd, char* buffer);

  std::unique_ptr<SystemSource> ownSource_;
  ByteSource* source_;
  State state_ = State::Closed;
  Source* current_ = nullptr;  // the source being read; none when closed or no input
  Source file_;
  Source input_;
};

}  // namespace lotviza
