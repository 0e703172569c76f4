// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/ResultText.h"

#include <utility>

#include "ui/Cp1251.h"

namespace lotviza {

// Converts each line once and records where its shown part lies, so that Follow can lay the same
// lines out again for another starting state. Put does for such converted text what Add does for
// encoded lines.
ResultText::ResultText(bool atLineStart)
    : startsAtLineStart_(atLineStart), atLineStart_(atLineStart) {}

void ResultText::Clear() {
  text_.truncate(0);
  lines_.clear();
  // The next lines come after the text dropped here, so its end state is their start.
  startsAtLineStart_ = atLineStart_;
}

void ResultText::Add(std::string_view line) {
  const std::size_t nul = line.find('\0');
  const std::string_view shown = line.substr(0, nul);
  const bool ended = nul == std::string_view::npos;
  if (!atLineStart_) text_ += u'\n';
  const qsizetype start = text_.size();
  AppendUnicode(text_, shown);
  lines_.push_back(Line{start, static_cast<std::uint16_t>(shown.size()), ended});
  if (atLineStart_ && ended) text_ += u'\n';
  // While nothing is shown, as when the first line begins with a NUL, the starting state stands.
  if (!text_.isEmpty()) atLineStart_ = text_.back() == u'\n';
}

void ResultText::Put(QStringView shown, bool ended) {
  if (!atLineStart_) text_ += u'\n';
  const qsizetype start = text_.size();
  text_ += shown;
  lines_.push_back(Line{start, static_cast<std::uint16_t>(shown.size()), ended});
  if (atLineStart_ && ended) text_ += u'\n';
  if (!text_.isEmpty()) atLineStart_ = text_.back() == u'\n';
}

void ResultText::Follow(bool atLineStart) {
  if (atLineStart == startsAtLineStart_) return;
  const QString made = std::exchange(text_, QString());
  const std::vector<Line> lines = std::exchange(lines_, {});
  startsAtLineStart_ = atLineStart_ = atLineStart;
  text_.reserve(made.size() + 1);
  // Lines a and b, held as "a\nb\n", become "\na\nb" when atLineStart is false.
  for (const Line& line : lines) Put(QStringView(made).mid(line.start, line.length), line.ended);
}

}  // namespace lotviza
