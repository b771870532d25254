#include "app/KorvanaMain.h"

// Laying out the panel's text (Japanese included) is a good part of the start-up time, so the
// lines wait in a list until the panel is first shown.
void TKorvanaM::AppendLog(const QString& text) {
  if (fLogInPanel)
    Memo1->appendPlainText(text);
  else
    fPendingLog.append(text);
}

QString TKorvanaM::logText() const {
  return fLogInPanel ? Memo1->toPlainText() : fPendingLog.join(u'\n');
}

void TKorvanaM::moveLogIntoPanel() {
  if (fLogInPanel) return;
  Memo1->setPlainText(fPendingLog.join(u'\n'));
  fPendingLog.clear();
  fLogInPanel = true;
}

void TKorvanaM::SpeedButton1Click() {
  Memo1->move(Memo1->x(), 130);
  Memo1->setVisible(!Memo1->isVisible());
  if (Memo1->isVisible()) Memo1->setFocus(Qt::OtherFocusReason);
}

void TKorvanaM::Memo1Exit() { Memo1->hide(); }

void TKorvanaM::placeHelpPanel() {
  Memo1->setGeometry(StringGrid1->x() + 10, StringGrid1->y(), Memo1->width(),
                     StringGrid1->height() - 30);
}
