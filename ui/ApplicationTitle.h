// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's title: fixed once, from the executable's file name, right
// after the application object is made (FixApplicationTitle). It captions
// both message boxes (ui/MessageBoxes.h) and names the program in the task
// bar.
#pragma once

#include <QString>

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

}  // namespace lotviza
