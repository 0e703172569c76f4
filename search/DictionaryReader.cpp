// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/DictionaryReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "search/Errors.h"

namespace lotviza {

namespace {

[[noreturn]] void ThrowErrno(int errnoValue) { throw IoError::FromErrno(errnoValue); }

// Standard input is searched when it carries data: a file, a pipe or a
// socket. A terminal, another character device (/dev/null, as a program
// started from a desktop has) or a closed descriptor count as no input at
// all, so that a search never waits on a terminal.
bool StandardInputCarriesData() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0) return false;
  return S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

}  // namespace

HeadwordText ExtractHeadword(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {};
  return HeadwordText(Trim(line.substr(0, space)));
}

DictionaryReader::DictionaryReader(ByteSource* source)
    : ownSource_(source ? nullptr : std::make_unique<SystemSource>()),
      source_(source ? source : ownSource_.get()) {
  fileFeed_.source = inputFeed_.source = source_;
  inputFeed_.fd = STDIN_FILENO;
}

DictionaryReader::~DictionaryReader() { Release(); }

void DictionaryReader::Open(std::string_view name) {
  Release();

  if (name.empty()) {
    if (!StandardInputCarriesData()) {
      state_ = State::NullInput;
      return;
    }
    // Unread bytes and a Ctrl-Z already met stay; an earlier end of file
    // or failure is looked at afresh.
    if (inputStarted_) {
      input_.Resume(inputFeed_);
    } else {
      input_.Start(inputFeed_);
      inputStarted_ = true;
    }
    state_ = State::StandardInput;
    current_ = &input_;
    return;
  }

  // A name with a NUL in it would silently open a shorter name.
  if (name.find('\0') != std::string_view::npos) throw IoError(IoCode::InvalidFilename);
  const std::string path(name);
  const int fd = source_->Open(path.c_str());
  if (fd < 0) {
    // A folder, and a file that another process holds exclusively.
    if (errno == EISDIR) throw IoError(IoCode::AccessDenied);
    if (errno == EWOULDBLOCK) throw IoError(IoCode::SharingViolation);
    ThrowErrno(errno);
  }
  fd_ = fileFeed_.fd = fd;
  fileSize_ = source_->Size(fd);
  file_.Start(fileFeed_);
  state_ = State::File;
  current_ = &file_;
}

void DictionaryReader::ThrowNotReadable() const {
  throw IoError(state_ == State::NullInput ? IoCode::InvalidHandle : IoCode::FileNotOpen);
}

void DictionaryReader::ReturnUnreadInput() noexcept {
  // Standard input is left where this search stopped reading it. A file can
  // take back the bytes read ahead; a pipe cannot, so they stay in the
  // buffer for the next search through this reader.
  const auto unread = static_cast<off_t>(input_.ReadAhead());
  if (unread == 0 || lseek(STDIN_FILENO, -unread, SEEK_CUR) < 0) return;
  input_.DropReadAhead();
}

void DictionaryReader::Close() {
  if (const int error = Release(); error != 0) ThrowErrno(error);
}

void DictionaryReader::CloseQuietly() noexcept { Release(); }

int DictionaryReader::Release() noexcept {
  const State was = state_;
  state_ = State::Closed;
  current_ = nullptr;
  if (was == State::StandardInput) ReturnUnreadInput();
  if (was != State::File) return 0;
  const int fd = fd_;
  fd_ = fileFeed_.fd = -1;
  fileSize_ = -1;
  // Linux releases the descriptor even when close reports EINTR.
  if (source_->Close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace lotviza
