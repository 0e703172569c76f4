// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "search/Errors.h"
#include "ui/ApplicationTitle.h"
#include "ui/Cp1251.h"
#include "ui/MessageBoxes.h"
#include "ui_MainWindow.h"

// Registers the ui library's icons; outside any namespace, as Qt's macro
// asks.
static void InitResources() { Q_INIT_RESOURCE(lotviza); }

namespace lotviza {

// Qt gives a plain QWidget the accessible role of a client area, which
// AT-SPI calls a filler, also when it is a window of its own: screen readers
// then announce the program's window as a filler. This one is a frame, the
// role Qt reports for QAccessible::Window.
static QAccessibleInterface* WindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
  auto* window = qobject_cast<QWidget*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

static void InstallWindowAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessible);
    return true;
  }();
  (void)installed;
}

// The layout names "MS Sans Serif", which Linux seldom has. A face of about
// its widths keeps every caption inside its fixed box (fontconfig's usual
// substitute is wide enough to clip the instruction line); without one,
// fontconfig's choice serves.
static void SubstituteLayoutFont() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
}

// The stored place and size hold where they fit the screen's available area
// (the screen without its panels). Elsewhere the window moves up and left
// just enough, and, if it is still too big, takes the available size; the
// window's scroll bars then show the rest.
static QRect FitIntoArea(const QRect& outer, const QRect& available) {
  const QSize size = outer.size().boundedTo(available.size());
  const int left = std::clamp(outer.left(), available.left(), available.right() + 1 - size.width());
  const int top = std::clamp(outer.top(), available.top(), available.bottom() + 1 - size.height());
  return {QPoint(left, top), size};
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::MainWindow>()) {
  InitResources();
  InstallWindowAccessible();
  SubstituteLayoutFont();
  ui_->setupUi(this);
  letterBoxes_ = {ui_->letterBox1, ui_->letterBox2, ui_->letterBox3,
                  ui_->letterBox4, ui_->letterBox5, ui_->letterBox6,
                  ui_->letterBox7, ui_->letterBox8, ui_->letterBox9};
  move(property("outerGeometry").toRect().topLeft());
  FitOuterSize();  // on this screen, as far as it is known before the frame
  ui_->countBox->installEventFilter(this);
  for (QLineEdit* box : letterBoxes_) box->installEventFilter(this);
  input_ = std::make_unique<InputHolder>(*this, *ui_->exitButton);
  job_ = std::make_unique<SearchJob>(*ui_->results);
  connect(job_.get(), &SearchJob::Ended, this, &MainWindow::SearchEnded);
  ConnectHandlers();
  RunHandler([this] { ClearBoxes(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectHandlers() {
  connect(ui_->countBox, &QLineEdit::textChanged, this, [this](const QString& text) {
    input_->RunInTurn(
        [this, text] { RunHandler([&] { query_.SetCountText(FromUnicode(text)); }); });
  });
  for (int position = 1; position <= LetterBoxCount; ++position) {
    connect(letterBoxes_[position - 1], &QLineEdit::textChanged, this, [this, position] {
      input_->RunInTurn([this, position] { RunHandler([&] { LetterBoxChanged(position); }); });
    });
  }
  // The radio buttons' ids are the numbers of their dictionaries. A choice
  // is made only when a button becomes the chosen one. None is a tab stop
  // at start (the layout gives them click focus only); Qt then makes the
  // one that takes the focus, which is the one chosen, the group's tab stop.
  auto* dictionaries = new QButtonGroup(this);
  dictionaries->addButton(ui_->dictionary1Button, 1);
  dictionaries->addButton(ui_->dictionary2Button, 2);
  dictionaries->addButton(ui_->dictionary3Button, 3);
  connect(dictionaries, &QButtonGroup::idToggled, this, [this](int dictionary, bool checked) {
    if (!checked) return;
    input_->RunInTurn(
        [this, dictionary] { RunHandler([&] { query_.ChooseDictionary(dictionary); }); });
  });
  // A search button's click starts its search in its turn.
  const auto startsSearch = [this](QPushButton* button, SearchCall search) {
    connect(button, &QPushButton::clicked, this, [this, search] {
      input_->RunInTurn([this, search] { RunHandler([&] { StartSearch(search); }); });
    });
  };
  startsSearch(ui_->countSearchButton,
               [](const QueryState& query, SearchWork& work, ResultSink& sink) {
                 SearchByLetterCount(query, work, sink);
               });
  startsSearch(ui_->patternSearchButton,
               [](const QueryState& query, SearchWork& work, ResultSink& sink) {
                 SearchByPattern(query, work, sink);
               });
  connect(ui_->exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::RunHandler(const std::function<void()>& handler) {
  // Qt's event loop must never see an exception: every failure of a handler
  // ends here, is shown, and the program goes on waiting for events.
  try {
    handler();
  } catch (const SearchError& failure) {
    // ConversionError, IoError: the whole message, also past a NUL that a
    // count typed into the count box may hold.
    ErrorBox(failure.Message());
  } catch (const std::exception& failure) {
    ErrorBox(failure.what());
  } catch (...) {
    ErrorBox("Unexpected failure");
  }
}

void MainWindow::ClearBoxes() {
  ui_->results->clear();
  // Setting a box to the text it holds fires no change, so on the fresh
  // window this moves no focus.
  ui_->countBox->setText(QString());
  for (QLineEdit* box : letterBoxes_) box->setText(QString());
  query_.ClearQuery();
}

void MainWindow::LetterBoxChanged(int position) {
  query_.SetLetterSlot(position, FromUnicode(letterBoxes_[position - 1]->text()));
  // Every change moves on, a deletion too; the next box selects its text,
  // so what is typed there replaces it.
  if (position < LetterBoxCount) letterBoxes_[position]->setFocus();
}

bool MainWindow::IsBusy() const { return input_->IsHolding(); }

void MainWindow::StartSearch(SearchCall search) {
  // Busy from here until the failure, if any, has been shown: input held
  // meanwhile is handed on after the ErrorBox, as if the search had run on
  // this thread.
  input_->Hold();
  try {
    // The count first, here: the prompt for an empty count box is shown
    // before the search starts, and a count that is no number ends it
    // before anything is read.
    PromptBoxPrompt prompt;
    const std::int32_t letterCount = ResolveLetterCount(query_, prompt);
    // The search works on a copy of the query that its thread holds, so a
    // thread the window has let go at its end touches nothing of the
    // window's.
    job_->Start([query = query_, letterCount, search = std::move(search)](SearchWork& work,
                                                                          ResultSink& results) {
      work.LetterCount = letterCount;
      search(query, work, results);
    });
  } catch (...) {
    // A count that is no number, or no thread to run the search on: shown
    // like any failure, and the window is free again.
    SearchEnded(std::current_exception());
  }
}

void MainWindow::SearchEnded(const std::exception_ptr& failure) {
  if (failure) RunHandler([&] { std::rethrow_exception(failure); });
  input_->Release();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The search may wait on its input for good: it is given up where it
  // stands, and the window's end is the program's, as at any other time.
  // Nothing is to be saved.
  if (event->isAccepted()) job_->Cancel();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // An edit box selects its whole text when the focus comes from the
  // keyboard or from code; not from a mouse press, and not when the focus
  // merely comes back with the window or after a context menu.
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
  // The window manager frames the window as it first appears: the window
  // moves into its frame, then becomes active. Only then is the frame known.
  if (!outerSizeFitted_) {
    if (event->type() == QEvent::Move) FitOuterSize();
    if (event->type() == QEvent::WindowActivate) {
      FitOuterSize();
      outerSizeFitted_ = true;  // a later move is the user's: nothing changes then
    }
  }
  return QWidget::event(event);
}

void MainWindow::FitOuterSize() {
  // The stored outer size counts the window manager's frame, which is known
  // only once the window is framed; the client area is what is left of it,
  // never smaller than the controls need while the screen has room.
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0) outerSizeFitted_ = true;
  if (windowState() != Qt::WindowNoState) return;
  const QRect available = screen()->availableGeometry();
  const QRect outer = FitIntoArea(property("outerGeometry").toRect(), available);
  resize((outer.size() - frame)
             .expandedTo(ui_->clientArea->minimumSize())
             .boundedTo(available.size() - frame));
  if (pos() != outer.topLeft()) move(outer.topLeft());
}

}  // namespace lotviza
