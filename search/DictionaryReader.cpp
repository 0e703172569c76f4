// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "DictionaryReader.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Errors.h"

namespace lotviza {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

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

void DictionaryReader::Source::Reset() {
  fd = -1;
  next = end = checked = fetchedEnd = nullptr;
  dataEnded = atEof = false;
  pendingErrno = 0;
}

void DictionaryReader::FreeBuffer::operator()(char* buffer) const { std::free(buffer); }

// The buffer at a page boundary, with room after it for the scan's reads
// past a line's end; zeroed, so that such reads never meet memory that was
// never written.
std::unique_ptr<char, DictionaryReader::FreeBuffer> DictionaryReader::MakeBuffer() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t alignment = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  const std::size_t size = (BufferSize + ScanOverread + alignment - 1) / alignment * alignment;
  void* buffer = std::aligned_alloc(alignment, size);
  if (buffer == nullptr) throw std::bad_alloc();
  std::memset(buffer, 0, size);
  return std::unique_ptr<char, FreeBuffer>(static_cast<char*>(buffer));
}

DictionaryReader::DictionaryReader(ByteSource* source)
    : ownSource_(source ? nullptr : std::make_unique<SystemSource>()),
      source_(source ? source : ownSource_.get()) {}

ssize_t DictionaryReader::Fetch(int fd, char* buffer) {
  return source_->Read(fd, buffer, BufferSize);
}

DictionaryReader::~DictionaryReader() { Release(); }

void DictionaryReader::Open(std::string_view name) {
  Release();

  if (name.empty()) {
    if (!StandardInputCarriesData()) {
      state_ = State::NullInput;
      return;
    }
    if (input_.fd != STDIN_FILENO) {
      input_.Reset();
      input_.fd = STDIN_FILENO;
    }
    if (!input_.buffer) input_.buffer = MakeBuffer();
    // Unread bytes and a Ctrl-Z already met stay; an earlier end of file
    // or failure is looked at afresh.
    input_.atEof = false;
    input_.pendingErrno = 0;
    state_ = State::StandardInput;
    current_ = &input_;
    return;
  }

  // A name with a NUL in it would silently open a shorter name.
  if (name.find('\0') != std::string_view::npos) throw IoError(IoCode::InvalidFilename);
  const std::string path(name);
  const int fd = source_->Open(path.c_str());
  if (fd < 0) ThrowErrno(errno);

  auto fail = [this, fd](const IoError& error) {
    source_->Close(fd);
    throw error;
  };
  struct stat status {};
  if (fstat(fd, &status) != 0) fail(IoError::FromErrno(errno));
  if (S_ISDIR(status.st_mode)) fail(IoError(IoCode::AccessDenied));
  // Others may read the file while it is open here, but a process that
  // holds it exclusively keeps it from being opened. File systems without
  // locks still serve the file.
  if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    fail(IoError(IoCode::SharingViolation));

  file_.Reset();
  file_.fd = fd;
  if (!file_.buffer) file_.buffer = MakeBuffer();
  state_ = State::File;
  current_ = &file_;
}

void DictionaryReader::CheckForEndOfData(Source& source, const char* upTo) {
  if (source.checked >= upTo) return;
  if (const void* stop = std::memchr(source.checked, EndOfData, upTo - source.checked)) {
    source.end = source.checked = static_cast<const char*>(stop);
    source.dataEnded = true;
    return;
  }
  source.checked = upTo;
}

void DictionaryReader::EndDataAt(const char* position) {
  current_->end = current_->checked = position;
  current_->dataEnded = true;
}

bool DictionaryReader::Fill(Source& source) {
  if (source.next != source.end) {
    if (source.next < source.checked || *source.next != EndOfData) return true;
    source.end = source.checked = source.next;
    source.dataEnded = true;
    return false;
  }
  if (source.dataEnded || source.atEof) return false;
  for (;;) {
    const ssize_t count = Fetch(source.fd, source.buffer.get());
    if (count > 0) {
      // Ctrl-Z is looked for later, by whoever takes the bytes: a search
      // does it while it scans them.
      source.next = source.checked = source.buffer.get();
      source.end = source.fetchedEnd = source.next + count;
      return Fill(source);
    }
    if (count < 0 && errno == EINTR) continue;
    source.atEof = true;
    // A failure ends the data here and is reported by the next check. A
    // broken pipe is an ordinary end.
    if (count < 0 && errno != EPIPE) source.pendingErrno = errno;
    return false;
  }
}

void DictionaryReader::ReportPending(Source& source) {
  if (source.pendingErrno == 0) return;
  const int errnoValue = source.pendingErrno;
  source.pendingErrno = 0;
  throw IoError::FromErrno(errnoValue);
}

void DictionaryReader::ThrowNotReadable() const {
  throw IoError(state_ == State::NullInput ? IoCode::InvalidHandle : IoCode::FileNotOpen);
}

bool DictionaryReader::AtEndAfterFill() {
  if (current_ == nullptr) ThrowNotReadable();
  Source& source = *current_;
  const bool atEnd = !Fill(source);
  ReportPending(source);
  return atEnd;
}

void DictionaryReader::ReadLine(LineText& line) {
  if (current_ == nullptr) ThrowNotReadable();
  Source& source = *current_;

  // The usual line lies whole in the buffer, its line end included.
  const std::size_t available = source.end - source.next;
  if (available > 0) {
    const std::size_t span = std::min(available, MaxLineLength);
    const auto* found = static_cast<const char*>(std::memchr(source.next, CarriageReturn, span));
    if (found != nullptr && found + 1 < source.end) {
      CheckForEndOfData(source, found + 2);
      if (found + 1 < source.end) {
        line.Assign({source.next, static_cast<std::size_t>(found - source.next)});
        source.next = found + 1;
        if (*source.next == LineFeed) ++source.next;
        return;
      }
    }
  }

  char collected[MaxLineLength];
  std::size_t length = 0;
  bool lineEndReached = false;
  while (length < MaxLineLength && Fill(source)) {
    CheckForEndOfData(source, source.next + std::min<std::size_t>(source.end - source.next,
                                                                  MaxLineLength - length));
    const std::size_t span =
        std::min<std::size_t>(source.end - source.next, MaxLineLength - length);
    const void* carriageReturn = std::memchr(source.next, CarriageReturn, span);
    const std::size_t take =
        carriageReturn ? static_cast<const char*>(carriageReturn) - source.next : span;
    std::memcpy(collected + length, source.next, take);
    length += take;
    source.next += take;
    if (carriageReturn) {
      lineEndReached = true;
      break;
    }
  }
  line.Assign({collected, length});

  // Skip the rest of an over-long line, then the line end itself.
  while (Fill(source)) {
    const auto* carriageReturn = lineEndReached
                                     ? source.next
                                     : static_cast<const char*>(std::memchr(
                                           source.next, CarriageReturn, source.end - source.next));
    CheckForEndOfData(source, carriageReturn ? carriageReturn + 1 : source.end);
    if (carriageReturn == nullptr || carriageReturn >= source.end) {
      source.next = source.end;
      continue;
    }
    source.next = carriageReturn + 1;
    if (Fill(source) && *source.next == LineFeed) ++source.next;
    break;
  }
  ReportPending(source);
}

WholeLines DictionaryReader::BufferedWholeLines() const {
  WholeLines lines;
  if (current_ == nullptr) return lines;
  const Source& source = *current_;
  lines.begin = lines.stop = lines.resume = source.next;
  if (source.end - source.next < 2) return lines;
  // The last carriage return with a byte after it: ReadLine would take
  // that byte (a line feed, or the next line's first) without reading on.
  const void* last = memrchr(source.next, CarriageReturn, source.end - 1 - source.next);
  if (last == nullptr) return lines;
  lines.stop = static_cast<const char*>(last) + 1;
  lines.resume = *lines.stop == LineFeed ? lines.stop + 1 : lines.stop;
  return lines;
}

void DictionaryReader::ReturnUnreadInput() noexcept {
  // Standard input is left where this search stopped reading it. A file can
  // take back the bytes read ahead; a pipe cannot, so they stay in the
  // buffer for the next search through this reader.
  const off_t unread = input_.fetchedEnd - input_.next;
  if (unread == 0 || lseek(input_.fd, -unread, SEEK_CUR) < 0) return;
  input_.next = input_.end = input_.checked = input_.fetchedEnd = nullptr;
  input_.dataEnded = false;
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
  const int fd = file_.fd;
  file_.Reset();
  // Linux releases the descriptor even when close reports EINTR.
  if (source_->Close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace lotviza
