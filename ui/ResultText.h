// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Lines found, as the results memo shows them, converted to Unicode once.
//
// A line starts on a line of its own: after text that ends with a line end
// (or no text) the line and a line end are added, otherwise (the user has
// typed after the last line end) a line end and the line. What is shown of
// a line ends at its first NUL byte, so a line holding a NUL keeps only the
// part before it, without its line end.
//
// This is the window's LineBatch: the lines of a search go into one such
// text on the thread that finds them (the job's, or a part's worker), and
// the window's thread hands the whole text to the memo in one edit. A text
// made before it is known what it follows (a part's lines) is made as if
// after a line end and remade, only in that rare case, when it follows text
// that does not end with one.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "search/Sink.h"

namespace lotviza {

class ResultText final : public LineBatch {
 public:
  /// Lines that follow text ending with a line end (or no text) when
  /// atLineStart.
  explicit ResultText(bool atLineStart = true);

  /// line is in the core's encoding.
  void Add(std::string_view line) override;
  /// Makes the text what it is after text that ends with a line end (or
  /// none) when atLineStart.
  void Follow(bool atLineStart);
  /// Whether text added after this starts on a line of its own.
  bool AtLineStart() const { return atLineStart_; }

  const QString& Text() const { return text_; }
  qsizetype Size() const { return text_.size(); }
  bool Empty() const { return lines_.empty(); }
  /// No lines; the room stays for the next ones.
  void Clear();

 private:
  // Where a line's shown part lies in the text, for Follow.
  struct Line {
    qsizetype start;
    std::uint16_t length;
    bool ended;  // no NUL: it has its line end
  };

  void Put(QStringView shown, bool ended);

  QString text_;
  std::vector<Line> lines_;
  bool startsAtLineStart_;
  bool atLineStart_;
};

}  // namespace lotviza
