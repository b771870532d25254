#include "app/EventLog.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "navigation/KeyMap.h"
#include "ui/ControlLook.h"

namespace {

// A flood of events (a folder handed over thousands of times, with names of megabytes) must not
// fill the memory, nor make the panel slow to lay out: the help stays, and of the log the newest
// lines, a day's use many times over, each long enough for any path, about a megabyte in all.
constexpr int kKeptLogLines = 1000;
constexpr qsizetype kLongestLine = 8192;
constexpr qsizetype kKeptLogCharacters = 512 * 1024;
const QString kLeftOutLine = QStringLiteral("Log : older lines left out.");
const QString kCut = QStringLiteral("…");

QString keptPart(const QString& line) {
  if (line.size() <= kLongestLine) return line;
  QString kept = line.left(kLongestLine - kCut.size());
  if (kept.back().isHighSurrogate()) kept.chop(1);  // never half a character
  return kept + kCut;
}

}  // namespace

EventLog::EventLog(QWidget* window, QWidget* list, QStringList help)
    : QObject(window),
      fWindow(window),
      fList(list),
      fPendingLog(std::move(help)),
      fHelpLineCount(int(fPendingLog.size())) {}

void EventLog::append(const QString& line) {
  const QString kept = keptPart(line);
  if (Memo1)
    Memo1->appendPlainText(kept);
  else
    fPendingLog.append(kept);
  fLogCharacters += kept.size();
  while (lineCount() > kKeptLogLines || fLogCharacters > kKeptLogCharacters) dropOldestLine();
}

int EventLog::lineCount() const {
  return int(Memo1 ? Memo1->document()->blockCount() : fPendingLog.size()) - fHelpLineCount;
}

// The first line dropped gives way to one that says so.
void EventLog::dropOldestLine() {
  const int oldest = fHelpLineCount + (fLogCut ? 1 : 0);
  if (!Memo1) {
    fLogCharacters -= fPendingLog[oldest].size();
    if (fLogCut)
      fPendingLog.removeAt(oldest);
    else
      fPendingLog[oldest] = kLeftOutLine;
  } else {
    QTextCursor line(Memo1->document()->findBlockByNumber(oldest));
    fLogCharacters -= line.block().length() - 1;  // without its line break
    if (fLogCut) {
      line.select(QTextCursor::BlockUnderCursor);  // with the line break before it
      line.removeSelectedText();
    } else {
      line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      line.insertText(kLeftOutLine);
    }
  }
  if (!fLogCut) fLogCharacters += kLeftOutLine.size();
  fLogCut = true;
}

QString EventLog::text() const { return Memo1 ? Memo1->toPlainText() : fPendingLog.join(u'\n'); }

bool EventLog::shown() const { return Memo1 && Memo1->isVisible(); }

void EventLog::prepareForScreenReader() {
  constexpr int kAfterStartMilliseconds = 500;
  QTimer::singleShot(kAfterStartMilliseconds, this, [this] {
    if (QAccessible::isActive()) panel();
  });
}

QPlainTextEdit* EventLog::panel() {
  if (!Memo1) {
    build();
    Memo1->setPlainText(fPendingLog.join(u'\n'));
    fPendingLog.clear();
  }
  return Memo1;
}

// Hidden over the list, in the window's colour as the form has it when the panel is made.
void EventLog::build() {
  Memo1 = new QPlainTextEdit(fWindow);
  describe(Memo1, "Memo1", {}, tr("Help and event log"));
  Memo1->setReadOnly(true);
  // A caret that the arrows move: a screen reader reads the line it comes to.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setFocusPolicy(Qt::ClickFocus);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setFont(pixelFont(QStringLiteral("Tahoma"), 32));
  QPalette memoColours = Memo1->palette();
  memoColours.setColor(QPalette::Base, fWindow->palette().color(QPalette::Window));
  Memo1->setPalette(memoColours);
  Memo1->hide();
  Memo1->installEventFilter(this);
}

void EventLog::toggle() {
  QPlainTextEdit* shownPanel = panel();
  placeOverList();
  shownPanel->setVisible(!shownPanel->isVisible());
  if (shownPanel->isVisible())
    shownPanel->setFocus(Qt::OtherFocusReason);
  else
    fList->setFocus();
}

void EventLog::close() {
  if (!shown()) return;
  const bool hadFocus = Memo1->hasFocus();
  Memo1->hide();
  if (hadFocus) fList->setFocus();
}

// Over the upper part of the list as it stands, never past the window's edge: the list's top
// moves with the header, and the window may be narrower than the panel was drawn for.
void EventLog::placeOverList() {
  constexpr int kPanelWidth = 803;
  if (Memo1)
    Memo1->setGeometry(fList->x() + 10, fList->y() + 10, std::min(kPanelWidth, fList->width() - 20),
                       fList->height() - 30);
}

bool EventLog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Memo1) return false;
  if (event->type() == QEvent::KeyPress) return panelKey(static_cast<QKeyEvent*>(event));
  // Switching to another program is no exit from the panel.
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) close();
  }
  return false;
}

// Shown, it has the focus: the help is shown, which is all a key's condition can ask here.
bool EventLog::panelKey(const QKeyEvent* key) {
  const ConditionHolds shownHelp = [](KeyCondition condition) {
    return condition == KeyCondition::Always || condition == KeyCondition::HelpShown;
  };
  const KeyBinding* binding = bindingForKey(key->key(), key->modifiers(), shownHelp);
  if (!binding) return false;
  if (binding->command == KeyCommand::ToggleHelp) {
    toggle();
    return true;
  }
  if (binding->command == KeyCommand::CloseHelp) {
    close();
    return true;
  }
  return false;
}
