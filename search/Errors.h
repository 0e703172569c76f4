// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The two failures a search can end with. Both carry a ready message in the
// core's byte encoding; the window shows it in its error box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lotviza {

/// A failure that ends a search. Its message may hold any byte, a NUL too
/// (a count text is quoted as typed), so it is kept whole beside what().
class SearchError : public std::runtime_error {
 public:
  explicit SearchError(const std::string& message)
      : std::runtime_error(message), message_(message) {}

  /// The whole message; what() ends at its first NUL.
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

/// The codes of the dictionary file conventions. The reader raises the
/// first seven; the others only have their messages in the table, which
/// belongs to the program as a whole. Any other system error keeps its own
/// number and reads "I/O error N".
enum class IoCode : int {
  FileNotFound = 2,
  InvalidFilename = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,      // no standard input
  SharingViolation = 32,  // the file is locked by another process
  FileNotOpen = 103,      // a read on a closed reader
  ReadBeyondEndOfFile = 100,
  DiskFull = 101,
  InvalidNumericInput = 106,
};

/// A failure of opening, reading or closing a dictionary, with its code.
class IoError : public SearchError {
 public:
  /// A failure with one of the codes above and its message.
  explicit IoError(IoCode code);

  /// A system error met while opening, reading or closing: errno values
  /// that mean one of the codes above take that code and its message; any
  /// other keeps its number and reads "I/O error N" (EIO is "I/O error 5").
  static IoError FromErrno(int errnoValue);

  /// One of IoCode, or the number of a system error.
  int Code() const { return code_; }

  /// The message shown for a code.
  static std::string MessageFor(int code);
  static std::string MessageFor(IoCode code) { return MessageFor(static_cast<int>(code)); }

 private:
  IoError(int code, const std::string& message);

  int code_;
};

/// The count text is not one of the accepted integer forms.
class ConversionError : public SearchError {
 public:
  /// countText is quoted in the message as it is.
  explicit ConversionError(std::string_view countText);
};

}  // namespace lotviza
