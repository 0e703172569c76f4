#include "Errors.h"

#include <cerrno>

#include "Messages.h"

namespace lotviza {

IoError::IoError(int code) : IoError(code, MessageFor(code)) {}

IoError::IoError(int code, const std::string& message) : SearchError(message), code_(code) {}

std::string IoError::MessageFor(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(code);
  }
}

IoError IoError::FromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return IoError(2);
    case ENOTDIR:
    case ENAMETOOLONG:
      return IoError(3);
    case EMFILE:
    case ENFILE:
      return IoError(4);
    case EACCES:
    case EPERM:
      return IoError(5);
    default:
      return IoError(errnoValue, "I/O error " + std::to_string(errnoValue));
  }
}

namespace {

std::string QuoteCount(std::string_view countText) {
  std::string message;
  message.reserve(Messages::NotAnIntegerBefore.size() + countText.size() +
                  Messages::NotAnIntegerAfter.size());
  message.append(Messages::NotAnIntegerBefore)
      .append(countText)
      .append(Messages::NotAnIntegerAfter);
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view countText) : SearchError(QuoteCount(countText)) {}

}  // namespace lotviza
