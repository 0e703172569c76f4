// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/Errors.h"

#include <cerrno>

#include "search/Messages.h"

namespace lotviza {

// Turns error codes, errno values and count texts into exceptions that carry a finished message. A
// known code gets its text from MessageFor, while FromErrno first maps an errno to such a code
// where one fits.
IoError::IoError(IoCode code) : IoError(static_cast<int>(code), MessageFor(code)) {}

IoError::IoError(int code, const std::string& message) : SearchError(message), code_(code) {}

std::string IoError::MessageFor(int code) {
  switch (static_cast<IoCode>(code)) {
    case IoCode::FileNotFound:
      return "File not found";
    case IoCode::InvalidFilename:
      return "Invalid filename";
    case IoCode::TooManyOpenFiles:
      return "Too many open files";
    case IoCode::AccessDenied:
      return "File access denied";
    case IoCode::ReadBeyondEndOfFile:
      return "Read beyond end of file";
    case IoCode::DiskFull:
      return "Disk full";
    case IoCode::InvalidNumericInput:
      return "Invalid numeric input";
    default:
      // Codes without a text of their own end here too: SharingViolation reads "I/O error 32".
      return "I/O error " + std::to_string(code);
  }
}

IoError IoError::FromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return IoError(IoCode::FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
      return IoError(IoCode::InvalidFilename);
    case EMFILE:
    case ENFILE:
      return IoError(IoCode::TooManyOpenFiles);
    case EACCES:
    case EPERM:
      return IoError(IoCode::AccessDenied);
    default:
      // Skips MessageFor, whose table would misread a raw errno: EIO is 5 on Linux and would come
      // out as "File access denied".
      return IoError(errnoValue, "I/O error " + std::to_string(errnoValue));
  }
}

namespace {

std::string QuoteCount(std::string_view countText) {
  std::string message;
  message.reserve(Messages::NotAnIntegerBefore.size() + countText.size() +
                  Messages::NotAnIntegerAfter.size());
  // Appending a string_view goes by its length, so a NUL inside countText doesn't cut the message
  // short.
  message.append(Messages::NotAnIntegerBefore)
      .append(countText)
      .append(Messages::NotAnIntegerAfter);
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view countText) : SearchError(QuoteCount(countText)) {}

}  // namespace lotviza
