// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/ByteSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace lotviza {

off_t ByteSource::Size(int) { return -1; }

ssize_t ByteSource::ReadAt(int, void*, std::size_t, off_t) {
  errno = ESPIPE;
  return -1;
}

SystemSource::SystemSource() {
  wakeRead_ = wakeWrite_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeRead_ >= 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
  }
}

SystemSource::~SystemSource() {
  if (wakeWrite_ >= 0 && wakeWrite_ != wakeRead_) ::close(wakeWrite_);
  if (wakeRead_ >= 0) ::close(wakeRead_);
}

int SystemSource::Open(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fd;
  auto refuse = [fd](int error) {
    ::close(fd);
    errno = error;
    return -1;
  };
  struct stat status {};
  if (fstat(fd, &status) != 0) return refuse(errno);
  if (S_ISDIR(status.st_mode)) return refuse(EISDIR);
  // Others may read the file while it is open here, but a process that
  // holds it exclusively keeps it from being opened. File systems without
  // locks still serve the file.
  if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return refuse(EWOULDBLOCK);
  opened_ = fd;
  return fd;
}

off_t SystemSource::Size(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return status.st_size;
}

int SystemSource::Close(int fd) {
  if (fd == opened_) opened_ = -1;
  return ::close(fd);
}

ssize_t SystemSource::Cancelled() const {
  errno = ECANCELED;
  return -1;
}

ssize_t SystemSource::Read(int fd, void* buffer, std::size_t size) {
  // The descriptor opened here is non-blocking and is read first (a FIFO
  // without a writer reads as empty at once); any other, standard input
  // among them, may block, so poll comes first there. A read that finds
  // nothing yet (EAGAIN) waits in poll and tries again.
  bool readFirst = fd == opened_;
  for (;;) {
    if (cancelled_.load(std::memory_order_acquire)) return Cancelled();
    if (readFirst) {
      const ssize_t count = ::read(fd, buffer, size);
      if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return count;
    }
    readFirst = true;
    pollfd waits[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    // An EINTR goes back to the caller, which decides whether to read again.
    if (::poll(waits, wakeRead_ >= 0 ? 2 : 1, -1) < 0) return -1;
    if (waits[1].revents != 0) return Cancelled();
  }
}

ssize_t SystemSource::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  if (cancelled_.load(std::memory_order_acquire)) return Cancelled();
  return ::pread(fd, buffer, size, offset);
}

void SystemSource::Cancel() noexcept {
  cancelled_.store(true, std::memory_order_release);
  if (wakeWrite_ < 0) return;
  // write(2) is async-signal-safe; errno is the interrupted code's.
  const int saved = errno;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &one, sizeof one);
  errno = saved;
}

}  // namespace lotviza
