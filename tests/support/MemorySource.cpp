// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "MemorySource.h"

#include <algorithm>
#include <cstring>

namespace lotviza::testing {

// Serves reads out of memory, Read and ReadAt both going through CopyAt, which limits the length
// and produces the chosen failure. Read advances position and the flags that Restart resets, while
// ReadAt takes its offset from the caller and touches only an atomic counter. Restart leaves that
// counter and the descriptor numbering running on.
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
  // Descriptors that no system call ever sees, a new one for every open.
  return nextDescriptor_++;
}

off_t MemorySource::Size(int) { return static_cast<off_t>(bytes.size()); }

int MemorySource::Close(int) { return 0; }

ssize_t MemorySource::CopyAt(std::size_t at, void* buffer, std::size_t size,
                             std::size_t wanted) const {
  if (at == failAt) {
    errno = failErrno;
    return -1;
  }
  // The inner min keeps the subtraction from wrapping when at is past the end; count is then 0,
  // the end.
  std::size_t count = std::min(size, bytes.size() - std::min(at, bytes.size()));
  if (wanted != 0) count = std::min(count, wanted);
  // Stops short of failAt so that the next read starts on it: with failAt 10, 8 bytes asked for at
  // 6 give 4.
  if (failAt > at) count = std::min(count, failAt - at);
  std::memcpy(buffer, bytes.data() + std::min(at, bytes.size()), count);
  return static_cast<ssize_t>(count);
}

ssize_t MemorySource::Read(int, void* buffer, std::size_t size) {
  if (ended_) ++readsAfterEnd;
  // An interruption uses up no entry of readSizes and leaves position alone.
  if (interrupt && interruptNext_) {
    interruptNext_ = false;
    errno = EINTR;
    return -1;
  }
  interruptNext_ = true;
  const ssize_t count = CopyAt(position, buffer, size, readSizes[calls_++ % readSizes.size()]);
  // After a failure, the end, and byte 26 handed over, nothing more needs
  // to be read.
  if (count <= 0 || std::memchr(buffer, 26, static_cast<std::size_t>(count)) != nullptr) {
    ended_ = true;
  }
  if (count > 0) position += static_cast<std::size_t>(count);
  return count;
}

ssize_t MemorySource::ReadAt(int, void* buffer, std::size_t size, off_t offset) {
  return CopyAt(static_cast<std::size_t>(offset), buffer, size,
                readSizes[callsAt_++ % readSizes.size()]);
}

}  // namespace lotviza::testing
