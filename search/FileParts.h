// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// A large dictionary file searched in parts, side by side.
//
// Whether a byte starts a line shows from the two bytes before it: a line
// starts right after a carriage return that no line feed follows, and
// right after a carriage return and line feed. So a file splits into parts
// of whole lines without being read from its start: a part holds the lines
// that start in its span of the part size, and the last part goes on to the
// file's end, however far that is by then. Every part is searched by a
// reader of its own on a worker thread, which finds its first line start
// and the end of its last line in its own reads and keeps the lines it
// finds; the calling thread hands them to the sink part after part, so that
// the sink gets the same lines in the same order as from a search from the
// start to the end, and on the calling thread alone. At most two parts per
// worker are in flight, so what is kept stays within their span, whatever
// the lines' lengths. A part reads its last line only as far as a line is
// kept; the rest of a long line is read once, by the parts it covers, which
// find no line start of their own there (a failed read there keeps the line
// from the sink, as it would from one reader).
//
// As in that search, the data ends at the first byte 26 and at the first
// failed read (whose error comes after the lines before it), and a file
// that another program shortens ends where the shortened part ends: no
// line of a later part is handed over then. A file rewritten under a search
// gives lines of either content, each starting at a line start of the
// bytes as read, as one reader gives them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lotviza {

class ByteSource;
class LineBuffer;
class ResultSink;

/// How large files are parted.
struct PartPlan {
  /// Bytes a part spans (it holds the lines that start in them, so a part
  /// with a long line is longer); 0: as PartBytesFor chooses.
  std::size_t PartBytes = 0;
  /// Files smaller than this are searched from start to end by one reader.
  std::size_t MinimumFileBytes = 1024 * 1024;
  /// Worker threads; 0: one for each processor the process may run on, up
  /// to MaxThreads, and none for a file below MinimumFileBytesOnTwo when
  /// that is two. Fewer than two: no parts.
  unsigned Threads = 0;
  static constexpr unsigned MaxThreads = 4;
  /// On two processors other work easily holds one of them; a parted
  /// search then waits for the part it hands over next while one reader
  /// goes on, and only a long search wins that back.
  static constexpr std::uint64_t MinimumFileBytesOnTwo = 128u << 20;
};

/// How a file is searched: by how many workers, in parts of how many bytes.
struct PartLayout {
  /// Fewer than two: not in parts, by one reader from start to end.
  unsigned Threads = 1;
  std::size_t PartBytes = 0;
  bool operator==(const PartLayout&) const = default;
};

/// The largest part PartBytesFor chooses: each part in flight keeps the
/// lines it found, at most this much and a long line.
inline constexpr std::size_t MaxPartBytes = 4u << 20;

/// The bytes a part spans when threads workers search fileBytes. A part
/// costs a hand-over (the worker and the calling thread woken, its first
/// line found), about what the search of 128 KiB costs, and the workers end
/// apart by up to one part; the sum is least for parts of the square root
/// of a worker's share times twice that. So a larger file has more parts
/// and larger ones: 256 KiB for 1 MiB on four workers, 640 KiB for 7.5 MB,
/// 3.5 MiB for 200 MB, MaxPartBytes from 256 MiB on. A multiple of 64 KiB,
/// the reader's buffer, and at least that.
std::size_t PartBytesFor(std::uint64_t fileBytes, unsigned threads);

/// How plan has a regular file of fileBytes searched by a process that may
/// run on processors processors.
PartLayout LayoutFor(std::uint64_t fileBytes, const PartPlan& plan, unsigned processors);

/// The processors this process may run on.
unsigned AllowedProcessors();

/// Searches one part: lines is fed by it, at its first line; the lines
/// that fit go to sink. Returns false when byte 26 ended the data. Runs on
/// a worker thread, at the same time as the search of other parts.
using PartSearch = std::function<bool(LineBuffer& lines, ResultSink& sink)>;

/// Searches the regular file of size bytes open as fd in source (nothing
/// read from it yet) in parts, as plan says, and hands every line found to
/// sink in the file's order: each part's lines in a batch of the sink's
/// own (MakeBatch, filled on a worker), at once (AppendBatch). A size
/// below 0 is no regular file's. Returns false, having done nothing, when the plan parts
/// no file of this size or no worker thread could be started; the caller
/// then searches it from start to end. Throws what the search of a part
/// threw, once the lines before it have been handed over.
bool SearchInParts(ByteSource& source, int fd, off_t size, const PartPlan& plan,
                   const PartSearch& search, ResultSink& sink);

}  // namespace lotviza
