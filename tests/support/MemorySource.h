// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// A byte source in memory for DictionaryReader, for tests and fuzz targets
// alike (nothing here needs GoogleTest).
//
// Every byte the reader reads comes from here, in reads of chosen sizes, so that a read can end
// anywhere in a line: before a carriage return, between it and its line feed, on byte 26, in the
// middle of an over-long line. A read can fail at a chosen position, and every read can first be
// interrupted once.
#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "search/ByteSource.h"

namespace lotviza::testing {

inline constexpr std::size_t NeverFails = std::numeric_limits<std::size_t>::max();

class MemorySource : public ByteSource {
 public:
  MemorySource() = default;
  explicit MemorySource(std::string_view data) : bytes(data) {}

  /// A descriptor for a name it serves (no file behind it: the bytes are
  /// served from memory), or -1 with ENOENT.
  int Open(const char* path) override;
  /// As long as the bytes: a regular file of that size.
  off_t Size(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  int Close(int fd) override;
  /// The bytes at offset, in reads of the chosen sizes, failing at failAt
  /// as Read does; from any thread, and apart from Read's position.
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;

  /// Back to the first byte, for another pass over the same data.
  void Restart();

  std::string_view bytes;
  /// The names Open serves, all with the same bytes; empty: every name.
  std::vector<std::string> names;
  /// The read that would deliver the byte at this position fails instead.
  std::size_t failAt = NeverFails;
  int failErrno = EIO;
  /// Sizes of successive reads, repeating; 0 means as much as is asked.
  std::array<std::size_t, 4> readSizes{};
  /// Every read is first interrupted once (EINTR), to be retried.
  bool interrupt = false;

  std::size_t position = 0;
  /// Reads asked for after the source has said end, failed or delivered
  /// byte 26: none is ever needed.
  std::size_t readsAfterEnd = 0;

 private:
  // The bytes from at, at most size and wanted (0: any number), up to
  // failAt; fails at failAt itself.
  ssize_t CopyAt(std::size_t at, void* buffer, std::size_t size, std::size_t wanted) const;

  int nextDescriptor_ = 1000;
  std::size_t calls_ = 0;
  std::atomic<std::size_t> callsAt_{0};
  bool interruptNext_ = true;
  bool ended_ = false;
};

}  // namespace lotviza::testing
