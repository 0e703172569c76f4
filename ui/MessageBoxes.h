// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's two modal message boxes, captioned with its title
// (ui/ApplicationTitle.h).
//
// The PromptBox shows a message of a search and returns when the user has
// closed it; the ErrorBox is where every failure of a handler of
// MainWindow ends up (MainWindow::RunHandler).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "search/Sink.h"

namespace lotviza {

/// The text of a failure as the ErrorBox shows it: a full stop is added
/// when the message ends with a character above the full stop.
std::string WithFullStop(std::string_view message);

/// Modal, centred on the screen, captioned with the title, no icon, one "OK"
/// button that Enter and Esc both press. Returns once it is closed.
void PromptBox(const QString& text);

/// Modal for the whole application, captioned with the title, error icon,
/// "OK". message is in the core's encoding; the full-stop rule applies.
void ErrorBox(std::string_view message);

/// The searches' prompt, shown in the PromptBox on the window's thread
/// before a search starts.
class PromptBoxPrompt final : public Prompt {
 public:
  void Show(std::string_view text) override;
};

}  // namespace lotviza
