// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's title and its two modal message boxes.
//
// ApplicationTitle is fixed once, from the executable's file name, right
// after the application object is made (FixApplicationTitle), and captions
// both boxes. The PromptBox shows a message of a search and returns when the
// user has closed it; the ErrorBox is where every failure of a handler of
// MainWindow ends up (MainWindow::RunHandler).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "SearchRun.h"

namespace lotviza {

/// The title for a program file: its name without the folder and without
/// everything from the first "." on, every character after the first in
/// lower case ("/opt/LotViza.bin" gives "Lotviza").
QString ApplicationTitle(const QString& programPath);

/// Fixes the title of the running program from its executable; call once,
/// right after the application object is made.
void FixApplicationTitle();

/// The title fixed by FixApplicationTitle.
QString ApplicationTitle();

/// The least width of a window whose frame shows caption whole in its
/// title bar, with the frame's buttons beside it. Both boxes are as wide.
int CaptionedWidth(const QString& caption);

/// The text of a failure as the ErrorBox shows it: a full stop is added
/// when the message ends with a character above the full stop.
std::string WithFullStop(std::string_view message);

/// Modal, centred on the screen, captioned with the title, no icon, one "OK"
/// button that Enter and Esc both press. Returns once it is closed.
void PromptBox(const QString& text);

/// Modal for the whole application, captioned with the title, error icon,
/// "OK". message is in the core's encoding; the full-stop rule applies.
void ErrorBox(std::string_view message);

/// The searches' prompt, shown in the PromptBox.
class PromptBoxPrompt final : public Prompt {
 public:
  void Show(std::string_view text) override;
};

}  // namespace lotviza
