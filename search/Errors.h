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

/// A failure of opening, reading or closing a dictionary, with its code.
///
/// Codes follow the dictionary file conventions: 2 file not found,
/// 3 invalid file name, 4 too many open files, 5 access denied,
/// 6 invalid handle (no standard input), 32 sharing violation (the file is
/// locked by another process); any other system error keeps its own number
/// and reads "I/O error N".
class IoError : public SearchError {
 public:
  /// A failure with one of the codes above and its message.
  explicit IoError(int code);

  /// A system error met while opening, reading or closing: errno values
  /// that mean one of the codes above take that code and its message; any
  /// other keeps its number and reads "I/O error N" (EIO is "I/O error 5").
  static IoError FromErrno(int errnoValue);

  int Code() const { return code_; }

  /// The message shown for a code.
  static std::string MessageFor(int code);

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
