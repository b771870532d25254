#include "app/KorvanaMain.h"

void TKorvanaM::AppendLog(const QString& text) { Memo1->appendPlainText(text); }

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
