// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Opens a dictionary and reads it line by line; takes the headword from a
// line.
//
// The reader decides how a dictionary is opened: a name is a file, opened
// through a ByteSource (the system's unless the caller hands in another),
// which refuses a folder and a file another process holds locked and gives
// a regular file's size; the empty name means the process's standard
// input, which is read where it stands, never rewound, and stays open
// after Close. Every failure of opening, reading or closing is an IoError.
// The lines themselves come from a LineBuffer (search/LineBuffer.h) that
// the opened file feeds; a search takes that buffer (Lines) and looks at
// the lines where they lie.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string_view>

#include "search/ByteSource.h"
#include "search/LineBuffer.h"
#include "search/ShortString.h"

namespace lotviza {

using HeadwordText = ShortString<MaxHeadwordLength>;

/// The headword of a line: the text before its first space, trimmed, cut to
/// MaxHeadwordLength characters. Empty when the line has no space or begins with one.
HeadwordText ExtractHeadword(std::string_view line);

class DictionaryReader {
 public:
  static constexpr std::size_t BufferSize = LineBuffer::BufferSize;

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
  bool AtEnd() { return Lines().AtEnd(); }
  /// The next line without its line end, at most MaxLineBytes characters.
  /// Throws IoError.
  void ReadLine(LineText& line) { Lines().ReadLine(line); }
  /// The lines of what is open. Throws IoError when nothing can be read
  /// (closed, or no standard input).
  LineBuffer& Lines() {
    if (current_ == nullptr) ThrowNotReadable();
    return *current_;
  }
  /// Releases the file; standard input stays open. Throws IoError.
  void Close();
  /// Releases the file without reporting anything; for unwinding.
  void CloseQuietly() noexcept;

  bool IsOpen() const { return state_ != State::Closed; }
  /// The source and descriptor of the file open for reading, for a search
  /// that reads it in parts of its own; -1 for standard input or no input.
  int FileDescriptor() const { return state_ == State::File ? fd_ : -1; }
  ByteSource& SourceOfBytes() const { return *source_; }
  /// The size of the regular file open for reading, as its source gave it
  /// when it was opened; -1 for anything else.
  off_t FileSize() const { return state_ == State::File ? fileSize_ : -1; }

 private:
  enum class State { Closed, File, StandardInput, NullInput };

  // The bytes of a descriptor, through the source.
  struct Feed final : ByteFeed {
    ByteSource* source = nullptr;
    int fd = -1;
    ssize_t Read(char* buffer, std::size_t size) override { return source->Read(fd, buffer, size); }
  };

  [[noreturn]] void ThrowNotReadable() const;
  // Hands read-ahead bytes back to a seekable standard input.
  void ReturnUnreadInput() noexcept;
  int Release() noexcept;

  std::unique_ptr<SystemSource> ownSource_;
  ByteSource* source_;
  State state_ = State::Closed;
  LineBuffer* current_ = nullptr;  // none when closed or no input
  int fd_ = -1;
  off_t fileSize_ = -1;
  Feed fileFeed_;
  LineBuffer file_;
  // Standard input has a buffer of its own, kept across opens, so that
  // what was read ahead of one search is not lost to the next.
  Feed inputFeed_;
  LineBuffer input_;
  bool inputStarted_ = false;
};

}  // namespace lotviza
