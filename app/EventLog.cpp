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
    placeHelpPanel();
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

void TKorvanaM::placeHelpPanel() {
  if (!Memo1) return;  // placed when made
  Memo1->setGeometry(StringGrid1->x() + 10, StringGrid1->y(), Memo1->width(),
                     StringGrid1->height() - 30);
}
