// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "MemorySource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace lotviza::testing {

void MemorySource::Restart() {
  position = 0;
  readsAfterEnd = 0;
  calls_ = 0;
  interruptNext_ = true;
  ended_ = false;
}

int MemorySource::Open(const char* path) {
  if (!names.empty() && std::find(names.begin(), names.end(), path) == names.end()) {
    errno = ENOENT;
    return -1;
  }
  const int fd = memfd_create("lotviza-test-dictionary", MFD_CLOEXEC);
  // Its size says how large the dictionary is; its bytes are never read.
  if (fd >= 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int MemorySource::Close(int fd) { return ::close(fd); }

ssize_t MemorySource::Read(int, void* buffer, std::size_t size) {
  if (ended_) ++readsAfterEnd;
  if (interrupt && interruptNext_) {
    interruptNext_ = false;
    errno = EINTR;
    return -1;
  }
  interruptNext_ = true;
  if (position == failAt) {
    ended_ = true;
    errno = failErrno;
    return -1;
  }
  const std::size_t wanted = readSizes[calls_++ % readSizes.size()];
  std::size_t count = std::min(size, bytes.size() - position);
  if (wanted != 0) count = std::min(count, wanted);
  if (failAt != NeverFails) count = std::min(count, failAt - position);
  std::memcpy(buffer, bytes.data() + position, count);
  // After the end, and after byte 26 has been handed over, nothing more
  // needs to be read.
  if (count == 0 || std::memchr(buffer, 26, count) != nullptr) ended_ = true;
  position += count;
  return static_cast<ssize_t>(count);
}

ssize_t MemorySource::ReadAt(int, void* buffer, std::size_t size, off_t offset) {
  const auto at = static_cast<std::size_t>(offset);
  if (at == failAt) {
    errno = failErrno;
    return -1;
  }
  if (at >= bytes.size()) return 0;
  const std::size_t wanted = readSizes[callsAt_++ % readSizes.size()];
  std::size_t count = std::min(size, bytes.size() - at);
  if (wanted != 0) count = std::min(count, wanted);
  if (failAt > at) count = std::min(count, failAt - at);
  std::memcpy(buffer, bytes.data() + at, count);
  return static_cast<ssize_t>(count);
}

}  // namespace lotviza::testing
