#include "dialogs/OKCANCL2.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

#include "ui/ControlLook.h"
#include "ui/ElidedLabel.h"
#include "ui/FormColours.h"
#include "ui/Pictures.h"
#include "ui/ScreenFit.h"

namespace {


// As designed; on a smaller screen the panels narrow by what the dialog lacks.
constexpr QSize kDesignedSize(1700, 375);
constexpr QRect kFolderPanel(1, 8, 1664, 81);
constexpr QRect kFilePanel(8, 95, 1657, 92);
constexpr QRect kQuestionPanel(297, 193, 833, 129);
constexpr QRect kFolderCaption(780, 0, 48, 16);
constexpr QRect kFileCaption(773, 0, 27, 16);

QLabel* panel(QWidget* parent, const char* name, QRect place, int pixelSize) {
  auto* label = new ElidedLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(pixelFont(kGothicFace, pixelSize));
  label->setAlignment(Qt::AlignCenter);
  setTextColour(label, formColours().names);
  return label;
}

// A small disabled caption at the top of a panel.
QLabel* panelTitle(QLabel* panel, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, panel);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(pixelFont(QStringLiteral("Tahoma"), 16, true));
  label->adjustSize();  // the face that stands in for the designed one is wider
  label->setEnabled(false);
  return label;
}

}  // namespace

TOKRightDlg2::TOKRightDlg2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKRightDlg2"));
  setWindowTitle(tr("Korvana Folder Delete"));
  setAccessibleName(windowTitle());
  // The client area keeps its size whatever resize is tried.
  setFixedSize(kDesignedSize);

  // A screen reader reads each panel's text as its name and its caption as its description.
  Panel3 = panel(this, "Panel3", kFolderPanel, 32);
  Panel3->setAccessibleDescription(tr("Folder"));
  Label2 = panelTitle(Panel3, "Label2", tr("Folder"), kFolderCaption);
  Panel2 = panel(this, "Panel2", kFilePanel, 35);
  Panel2->setAccessibleDescription(tr("File"));
  Label5 = panelTitle(Panel2, "Label5", tr("File"), kFileCaption);

  Panel1 = panel(this, "Panel1", kQuestionPanel, 27);
  Panel1->setText(tr("   Move this file to the trash?"));
  Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Panel1->setAutoFillBackground(true);
  QPalette sky = Panel1->palette();
  sky.setColor(QPalette::Window, formColours().question);
  Panel1->setPalette(sky);

  OKBtn = new QPushButton(tr("Yes"), Panel1);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(424, 63, 99, 50);
  OKBtn->setFont(pixelFont(QStringLiteral("Tahoma"), 27));
  OKBtn->setDefault(true);
  SpeedButton1 = pictureButton(Panel1, "SpeedButton1", {529, 32, 97, 89}, {},
                               tr("Move to the trash"), pictureIcon(Picture::WasteBin), {64, 64});
  SpeedButton2 = pictureButton(Panel1, "SpeedButton2", {632, 8, 89, 81}, {}, tr("Go back"),
                               pictureIcon(Picture::Leave), {64, 64});
  SpeedButton2->hide();
  CancelBtn = new QPushButton(tr("Back"), Panel1);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(710, 32, 91, 49);
  setTabOrder(OKBtn, CancelBtn);
  showFocusPlainly(OKBtn);
  showFocusPlainly(CancelBtn);

  connect(OKBtn, &QPushButton::clicked, this, [this] { done(kYes); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kBack); });
  OKBtn->installEventFilter(this);
  CancelBtn->installEventFilter(this);
  fLastFocus = OKBtn;
}

void TOKRightDlg2::setQuestion(const QString& folder, const QString& file) {
  Panel3->setText(folder);
  Panel2->setText(file);
}

void TOKRightDlg2::OKBtnEnter() {
  SpeedButton1->show();
  SpeedButton2->hide();
}

void TOKRightDlg2::CancelBtnEnter() {
  SpeedButton1->hide();
  SpeedButton2->show();
}

void TOKRightDlg2::reject() { done(kBack); }

// Each showing starts on the button the last use ended on (Yes the first time), with its picture.
void TOKRightDlg2::showEvent(QShowEvent* event) {
  // What a screen reader says on showing: the question, with what it is about.
  setAccessibleDescription(
      tr("%1 File: %2, folder: %3").arg(Panel1->text().trimmed(), Panel2->text(), Panel3->text()));
  layOut(fitOnScreen(this, kDesignedSize).width());
  QDialog::showEvent(event);
  fLastFocus->setFocus(Qt::TabFocusReason);
}

// The name panels narrow, their captions keep their share of the width, the question stays whole
// and in the middle.
void TOKRightDlg2::layOut(int width) {
  const int narrower = kDesignedSize.width() - width;
  Panel3->setGeometry(kFolderPanel.adjusted(0, 0, -narrower, 0));
  Panel2->setGeometry(kFilePanel.adjusted(0, 0, -narrower, 0));
  Label2->move(kFolderCaption.x() * Panel3->width() / kFolderPanel.width(), kFolderCaption.y());
  Label5->move(kFileCaption.x() * Panel2->width() / kFilePanel.width(), kFileCaption.y());
  Panel1->move((width - kQuestionPanel.width()) / 2, kQuestionPanel.y());
}

// From the sofa: a remote's Back never means Yes, and its Play presses the focused button, as
// its Select does already (Qt's buttons take it).
void TOKRightDlg2::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Back:
    case Qt::Key_Backspace:
      done(kBack);
      return;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool TOKRightDlg2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == OKBtn) OKBtnEnter();
    if (watched == CancelBtn) CancelBtnEnter();
    fLastFocus = static_cast<QPushButton*>(watched);
  }
  return QDialog::eventFilter(watched, event);
}
