#include <QPlainTextEdit>

#include "app/KorvanaMain.h"
#include "ui/StringGrid.h"

// Making the panel and laying out its text (Japanese included) would be a good part of the
// start-up time, so the panel is made when first opened and the lines wait in a list till then.
void TKorvanaM::AppendLog(const QString& text) {
  if (Memo1)
    Memo1->appendPlainText(text);
  else
    fPendingLog.append(text);
}

QString TKorvanaM::logText() const {
  return Memo1 ? Memo1->toPlainText() : fPendingLog.join(u'\n');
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
  if (panel->isVisible()) panel->setFocus(Qt::OtherFocusReason);
}

void TKorvanaM::Memo1Exit() {
  if (Memo1) Memo1->hide();
}

// Over the list as it stands at start-up (and once the frame is known); a later change of the
// list, such as the width switch, does not move it, also when the panel is made after it.
void TKorvanaM::placeHelpPanel() {
  constexpr int kHelpPanelWidth = 803;
  fHelpPanelPlace = QRect(StringGrid1->x() + 10, StringGrid1->y(), kHelpPanelWidth,
                          StringGrid1->height() - 30);
  if (Memo1) Memo1->setGeometry(fHelpPanelPlace);
}
