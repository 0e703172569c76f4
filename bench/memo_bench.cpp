// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// How fast a search's lines reach the results memo of the real window.
//
//   BM_SearchAppendsLines/k  100 000 lines through the MemoSink, one at a
//                            time, into a memo already holding k earlier
//                            searches' lines (k = 9: the tenth search)
//   BM_InsertTextAtOnce/k    the same text inserted into the same memo in one
//                            call, the measure of what the memo itself costs
//
// A search should take at most 1.5 times the one-call insert. The memo
// itself slows as it grows, so a later search costs more than the first:
// measured, the tenth search through the sink takes about 1.5 times the
// first, the one-call insert about 1.4 times (README, "Benchmarks"). Each
// iteration starts from a memo filled by untimed work; the event loop runs
// between searches as it does in the program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Cp1251.h"
#include "ui/MainWindow.h"
#include "ui/MemoSink.h"

namespace {

constexpr int LinesPerSearch = 100000;

// Dictionary-like lines in the core's encoding: a capital headword, a space
// and an explanation, some 50 to 70 characters.
const std::vector<std::string>& SearchLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> made;
    made.reserve(LinesPerSearch);
    for (int i = 0; i < LinesPerSearch; ++i) {
      const QString line = QStringLiteral("СЛОВО%1 толкование слова номер %2, как в словаре")
                               .arg(i, 6, 10, QChar(u'0'))
                               .arg(i % 997);
      made.push_back(lotviza::FromUnicode(line));
    }
    return made;
  }();
  return lines;
}

// The whole search's text as the memo shows it, one line end after each line.
const QString& SearchText() {
  static const QString text = [] {
    QString joined;
    for (const std::string& line : SearchLines()) joined += lotviza::ToUnicode(line) + u'\n';
    return joined;
  }();
  return text;
}

// The program's window, shown, with its memo.
class Window {
 public:
  Window() : form_(std::make_unique<lotviza::MainWindow>()) {
    form_->show();
    QApplication::processEvents();
    memo_ = form_->findChild<QPlainTextEdit*>("results");
  }
  QPlainTextEdit& Memo() { return *memo_; }
  void Search() {
    lotviza::MemoSink sink(*memo_);
    for (const std::string& line : SearchLines()) sink.AppendLine(line);
  }
  void Settle() { QApplication::processEvents(); }

 private:
  std::unique_ptr<lotviza::MainWindow> form_;
  QPlainTextEdit* memo_ = nullptr;
};

// Empties the memo, then gives it the lines of earlier searches.
void Refill(Window& window, std::int64_t earlierSearches) {
  window.Memo().clear();
  for (std::int64_t i = 0; i < earlierSearches; ++i) {
    window.Search();
    window.Settle();
  }
  window.Settle();
}

void BM_SearchAppendsLines(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    Refill(window, state.range(0));
    state.ResumeTiming();
    window.Search();
  }
  state.SetItemsProcessed(state.iterations() * LinesPerSearch);
  state.counters["lines_before"] = static_cast<double>(state.range(0) * LinesPerSearch);
}

void BM_InsertTextAtOnce(benchmark::State& state) {
  Window window;
  const QString& text = SearchText();
  for (auto _ : state) {
    state.PauseTiming();
    Refill(window, state.range(0));
    state.ResumeTiming();
    window.Memo().moveCursor(QTextCursor::End);
    window.Memo().insertPlainText(text);
  }
  state.SetItemsProcessed(state.iterations() * LinesPerSearch);
  state.counters["lines_before"] = static_cast<double>(state.range(0) * LinesPerSearch);
}

// Each iteration refills the memo (untimed), so a few iterations, repeated,
// give steadier figures than many.
BENCHMARK(BM_SearchAppendsLines)
    ->Arg(0)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_InsertTextAtOnce)
    ->Arg(0)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The lines are made before any timing starts.
  SearchLines();
  SearchText();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
