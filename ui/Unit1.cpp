// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <initializer_list>

#include "Boxes.h"
#include "Cp1251.h"
#include "Errors.h"
#include "MemoSink.h"
#include "SearchThread.h"
#include "ui_Unit1.h"

// The icons are resources of the ui library, which being static has to
// register them itself.
static void InitResources() { Q_INIT_RESOURCE(lotviza); }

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

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
  InitResources();
  SubstituteLayoutFont();
  ui_->setupUi(this);
  move(property("outerGeometry").toRect().topLeft());
  FitOuterSize();  // on this screen, as far as it is known before the frame
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6,
                         ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10}) {
    box->installEventFilter(this);
  }
  busy_ = std::make_unique<lotviza::BusyWindow>(*this, *ui_->BitBtn1);
  ConnectHandlers();
  RunHandler(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit1Change); });
  connect(ui_->Edit2, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit2Change); });
  connect(ui_->Edit3, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit3Change); });
  connect(ui_->Edit4, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit4Change); });
  connect(ui_->Edit5, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit5Change); });
  connect(ui_->Edit6, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit6Change); });
  connect(ui_->Edit7, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit7Change); });
  connect(ui_->Edit8, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit8Change); });
  connect(ui_->Edit9, &QLineEdit::textChanged, this, [this] { RunHandler(&TForm1::Edit9Change); });
  connect(ui_->Edit10, &QLineEdit::textChanged, this,
          [this] { RunHandler(&TForm1::Edit10Change); });
  // A radio button's handler runs only when it becomes the chosen one. None
  // is a tab stop at start (the layout gives them click focus only); Qt then
  // makes the one that takes the focus, which is the one chosen, the group's
  // tab stop.
  connect(ui_->RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RunHandler(&TForm1::RadioButton1Click);
  });
  connect(ui_->RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RunHandler(&TForm1::RadioButton2Click);
  });
  connect(ui_->RadioButton3, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RunHandler(&TForm1::RadioButton3Click);
  });
  // Busy from the click until its failure, if any, has been shown: input
  // held meanwhile is handed on after the ErrorBox, as if the search had
  // run on this thread.
  connect(ui_->Button3, &QPushButton::clicked, this, [this] {
    busy_->Enter();
    RunHandler(&TForm1::Button3Click);
    busy_->Leave();
  });
  connect(ui_->Button4, &QPushButton::clicked, this, [this] {
    busy_->Enter();
    RunHandler(&TForm1::Button4Click);
    busy_->Leave();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { RunHandler(&TForm1::BitBtn1Click); });
}

void TForm1::RunHandler(Handler handler) {
  // Qt's event loop must never see an exception: every failure of a handler
  // ends here, is shown, and the program goes on waiting for events.
  try {
    (this->*handler)();
  } catch (const lotviza::SearchError& failure) {
    // ConversionError, IoError: the whole message, also past a NUL that a
    // count typed into Edit1 may hold.
    lotviza::ErrorBox(failure.Message());
  } catch (const std::exception& failure) {
    lotviza::ErrorBox(failure.what());
  } catch (...) {
    lotviza::ErrorBox("Unexpected failure");
  }
}

void TForm1::FormCreate() {
  ui_->Memo1->clear();
  // Setting a box to the text it holds fires no change, so on the fresh
  // window this moves no focus.
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6,
                         ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10}) {
    box->setText(QString());
  }
  query_.ClearQuery();
}

void TForm1::Edit1Change() { query_.SetCountText(lotviza::FromUnicode(ui_->Edit1->text())); }

void TForm1::Edit2Change() { LetterBoxChanged(1, *ui_->Edit2, ui_->Edit3); }
void TForm1::Edit3Change() { LetterBoxChanged(2, *ui_->Edit3, ui_->Edit4); }
void TForm1::Edit4Change() { LetterBoxChanged(3, *ui_->Edit4, ui_->Edit5); }
void TForm1::Edit5Change() { LetterBoxChanged(4, *ui_->Edit5, ui_->Edit6); }
void TForm1::Edit6Change() { LetterBoxChanged(5, *ui_->Edit6, ui_->Edit7); }
void TForm1::Edit7Change() { LetterBoxChanged(6, *ui_->Edit7, ui_->Edit8); }
void TForm1::Edit8Change() { LetterBoxChanged(7, *ui_->Edit8, ui_->Edit9); }
void TForm1::Edit9Change() { LetterBoxChanged(8, *ui_->Edit9, ui_->Edit10); }
void TForm1::Edit10Change() { LetterBoxChanged(9, *ui_->Edit10, nullptr); }

void TForm1::LetterBoxChanged(int position, const QLineEdit& box, QLineEdit* next) {
  query_.SetLetterSlot(position, lotviza::FromUnicode(box.text()));
  // Every change moves on, a deletion too; the next box selects its text,
  // so what is typed there replaces it.
  if (next != nullptr) next->setFocus();
}

void TForm1::RadioButton1Click() { query_.ChooseDictionary(1); }
void TForm1::RadioButton2Click() { query_.ChooseDictionary(2); }
void TForm1::RadioButton3Click() { query_.ChooseDictionary(3); }

void TForm1::Button3Click() {
  Search([this](lotviza::ResultSink& memo1, lotviza::Prompt& prompt) {
    lotviza::SearchByLetterCount(query_, work_, memo1, prompt);
  });
}

void TForm1::Button4Click() {
  Search([this](lotviza::ResultSink& memo1, lotviza::Prompt& prompt) {
    lotviza::SearchByPattern(query_, work_, memo1, prompt);
  });
}

void TForm1::Search(const lotviza::SearchCall& search) {
  // The memo's sink is finished when it goes, also when the search fails,
  // so every line found is in the memo before the failure is shown.
  lotviza::MemoSink memo1(*ui_->Memo1);
  searchRunning_ = true;
  try {
    lotviza::RunSearchThread(search, memo1);
  } catch (...) {
    searchRunning_ = false;
    throw;
  }
  searchRunning_ = false;
}

void TForm1::BitBtn1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && searchRunning_) {
    // The search's thread may be blocked in a read that never returns, and
    // it works on this form's state: the program ends here and now, as
    // closing the window ends it at any other time. Nothing is to be saved.
    std::_Exit(EXIT_SUCCESS);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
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

bool TForm1::event(QEvent* event) {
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

void TForm1::FitOuterSize() {
  // The stored outer size counts the window manager's frame, which is known
  // only once the window is framed; the client area is what is left of it,
  // never smaller than the controls need while the screen has room.
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0) outerSizeFitted_ = true;
  if (windowState() != Qt::WindowNoState) return;
  const QRect available = screen()->availableGeometry();
  const QRect outer = FitIntoArea(property("outerGeometry").toRect(), available);
  resize((outer.size() - frame)
             .expandedTo(ui_->ClientArea->minimumSize())
             .boundedTo(available.size() - frame));
  if (pos() != outer.topLeft()) move(outer.topLeft());
}
