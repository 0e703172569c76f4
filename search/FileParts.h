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
#include <functional>

namespace lotviza {

class ByteSource;
class DictionaryReader;
class ResultSink;

/// How large files are parted.
struct PartPlan {
  /// Bytes a part spans (it holds the lines that start in them, so a part
  /// with a long line is longer).
  std::size_t PartBytes = 256 * 1024;
  /// Files smaller than this are searched from start to end by one reader.
  std::size_t MinimumFileBytes = 1024 * 1024;
  /// Worker threads; 0: one for each processor the process may run on, up
  /// to MaxThreads. Fewer than two: no parts.
  unsigned Threads = 0;
  static constexpr unsigned MaxThreads = 4;
};

/// Searches one part: reader is open on it, at its first line; the lines
/// that fit go to sink. Returns false when byte 26 ended the data. Runs on
/// a worker thread, at the same time as the search of other parts.
using PartSearch = std::function<bool(DictionaryReader& reader, ResultSink& sink)>;

/// Searches the regular file open as fd in source (nothing read from it
/// yet) in parts, as plan says, and hands every line found to sink in the
/// file's order. Returns false, having done nothing, when the plan parts
/// no file of this size or no worker thread could be started; the caller
/// then searches it from start to end. Throws what the search of a part
/// threw, once the lines before it have been handed over.
bool SearchInParts(ByteSource& source, int fd, const PartPlan& plan, const PartSearch& search,
                   ResultSink& sink);

}  // namespace lotviza
