// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// A search of the core, run on a thread of its own while the window's thread
// waits for it in an event loop.
//
// The core reads its dictionary with plain blocking reads, and standard input
// may be a pipe that stays open for good, or endless. Run on the window's
// thread, such a read would leave the window unable to draw or to close. A
// hook in the reader would not help a read that blocks, and would tie the
// core to the window; so the core stays as it is, and the window runs it on a
// worker thread. Meanwhile the window's thread draws, shows the prompt the
// search asks for, takes the lines found into the memo as they come, and can
// close the window (MainWindow ends the program then, the worker being free to
// stay blocked in its read). The window holds its other input (BusyWindow).
#pragma once

#include <functional>

#include "SearchRun.h"

namespace lotviza {

class MemoSink;

/// The part of a search that runs on the worker: a call of the core with
/// the sink and the prompt it is given.
using SearchCall = std::function<void(ResultSink&, Prompt&)>;

/// Runs search on a worker thread; its lines go to memo, its prompts to the
/// PromptBox. Returns when the search has ended, and throws what it threw.
/// The caller touches nothing the search uses until then.
void RunSearchThread(const SearchCall& search, MemoSink& memo);

}  // namespace lotviza
