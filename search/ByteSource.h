// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Where a dictionary's bytes come from: a small interface with the shape of
// open(2), read(2) and close(2), handed to DictionaryReader by its caller.
//
// The program uses SystemSource, the system's calls with a read that can be
// woken: the window cancels a search that waits on a pipe by waking its
// read. Tests and fuzz targets hand in a source that serves bytes from
// memory, in reads of chosen sizes, failing where they like.
//
// A large file is searched in parts side by side (search/FileParts.h):
// those reads give their offset (ReadAt) and come from several threads at
// once.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>

namespace lotviza {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// As open(2) for reading a dictionary: a descriptor, or -1 with errno
  /// set; EISDIR for a folder, EWOULDBLOCK for a file that another process
  /// holds locked.
  virtual int Open(const char* path) = 0;
  /// The size in bytes of the regular file open as fd; -1 for anything
  /// else (a pipe, a device), which is then read from start to end.
  virtual off_t Size(int fd);
  /// As read(2); also used for standard input (descriptor 0).
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  /// As close(2); never called for standard input.
  virtual int Close(int fd) = 0;
  /// As pread(2) on a descriptor Open gave, from any thread, at the same
  /// time as other ReadAt calls. A source that has none fails with ESPIPE,
  /// and the file is then read from start to end with Read.
  virtual ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset);
};

/// The system's open, read and close, with a read that another thread, or a
/// signal handler, can cut short.
///
/// The descriptors it opens are non-blocking: opening a FIFO never waits
/// for a writer, and a read that finds no data yet waits in poll(2) on the
/// descriptor and on a wake-up descriptor (an eventfd, or a pipe where
/// there is none), which Cancel makes readable. Any other descriptor, such
/// as standard input, which the process shares with others, is left as it
/// is and read once poll has found data (or its end) there.
class SystemSource final : public ByteSource {
 public:
  /// Makes the wake-up descriptor (close-on-exec). Without one (no
  /// descriptor left), Cancel still fails every later read, but cannot wake
  /// a read already waiting.
  SystemSource();
  ~SystemSource() override;
  SystemSource(const SystemSource&) = delete;
  SystemSource& operator=(const SystemSource&) = delete;

  /// Takes a shared lock on the file (where the file system has locks),
  /// so that a process that holds it exclusively keeps it from being opened.
  int Open(const char* path) override;
  off_t Size(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  int Close(int fd) override;
  /// pread(2); a regular file never waits, so it only checks Cancel first.
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;

  /// From any thread or a signal handler (async-signal-safe): the read under
  /// way, and every later one (ReadAt too), fails at once with ECANCELED.
  void Cancel() noexcept;

 private:
  ssize_t Cancelled() const;

  std::atomic<bool> cancelled_{false};
  static_assert(std::atomic<bool>::is_always_lock_free, "Cancel runs in signal handlers");
  int opened_ = -1;     // the descriptor Open gave out last, until it is closed
  int wakeRead_ = -1;   // readable once Cancel has run
  int wakeWrite_ = -1;  // what Cancel writes to: the same eventfd, or the pipe's other end
};

}  // namespace lotviza
