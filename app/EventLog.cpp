#include <QAccessible>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "app/KorvanaMain.h"
#include "ui/StringGrid.h"

namespace {

// A flood of events (a folder handed over thousands of times) must not fill the memory: the
// help stays, and of the log the newest lines, a day's use many times over.
constexpr int kKeptLogLines = 1000;
const QString kLeftOutLine = QStringLiteral("Log : older lines left out.");

}  // namespace

// Making the panel and laying out its text (Japanese included) would be a good part of the
// start-up time, so the panel is made when first opened and the lines wait in a list till then.
void TKorvanaM::AppendLog(const QString& text) {
  if (Memo1)
    Memo1->appendPlainText(text);
  else
    fPendingLog.append(text);
  while (logLineCount() > kKeptLogLines) dropOldestLogLine();
}

int TKorvanaM::logLineCount() const {
  return int(Memo1 ? Memo1->document()->blockCount() : fPendingLog.size()) - fHelpLineCount;
}

// The first line dropped gives way to one that says so.
void TKorvanaM::dropOldestLogLine() {
  const int oldest = fHelpLineCount + (fLogCut ? 1 : 0);
  if (!Memo1) {
    if (fLogCut)
      fPendingLog.removeAt(oldest);
    else
      fPendingLog[oldest] = kLeftOutLine;
  } else {
    QTextCursor line(Memo1->document()->findBlockByNumber(oldest));
    if (fLogCut) {
      line.select(QTextCursor::BlockUnderCursor);  // with the line break before it
      line.removeSelectedText();
    } else {
      line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      line.insertText(kLeftOutLine);
    }
  }
  fLogCut = true;
}

QString TKorvanaM::logText() const {
  return Memo1 ? Memo1->toPlainText() : fPendingLog.join(u'\n');
}

// With a screen reader, the panel is made soon after start, while the user is not yet waiting
// for it: a text box made and focused at once tells of its caret before its focus, and a
// screen reader then says nothing of it.
void TKorvanaM::prepareHelpPanelForScreenReader() {
  constexpr int kAfterStartMilliseconds = 500;
  QTimer::singleShot(kAfterStartMilliseconds, this, [this] {
    if (QAccessible::isActive()) helpPanel();
  });
}

QPlainTextEdit* TKorvanaM::helpPanel() {
  if (!Memo1) {
    buildHelpPanel();
    Memo1->setPlainText(fPendingLog.join(u'\n'));
    fPendingLog.clear();
    Memo1->setGeometry(fHelpPanelPlace);
  }
  return Memo1;
}

void TKorvanaM::SpeedButton1Click() {
  QPlainTextEdit* panel = helpPanel();
  panel->move(panel->x(), 130);
  panel->setVisible(!panel->isVisible());
  if (panel->isVisible())
    panel->setFocus(Qt::OtherFocusReason);
  else
    StringGrid1->setFocus();
}

void TKorvanaM::Memo1Exit() {
  if (!Memo1 || !Memo1->isVisible()) return;
  const bool hadFocus = Memo1->hasFocus();
  Memo1->hide();
  if (hadFocus) StringGrid1->setFocus();  // the keys come back to the list
}

// The panel takes the keys while shown: those that show or hide it still do.
bool TKorvanaM::helpPanelKey(const QKeyEvent* key) {
  const KeyBinding* binding = bindingForKey(key->key(), key->modifiers(), keyConditionHolds());
  if (!binding ||
      (binding->command != KeyCommand::ToggleHelp && binding->command != KeyCommand::CloseHelp))
    return false;
  RunKeyCommand(*binding);
  return true;
}

// Over the list as it stands at start-up (and once the frame is known); a later change of the
// list, such as the width switch, does not move it, also when the panel is made after it.
void TKorvanaM::placeHelpPanel() {
  constexpr int kHelpPanelWidth = 803;
  fHelpPanelPlace =
      QRect(StringGrid1->x() + 10, StringGrid1->y(), kHelpPanelWidth, StringGrid1->height() - 30);
  if (Memo1) Memo1->setGeometry(fHelpPanelPlace);
}
