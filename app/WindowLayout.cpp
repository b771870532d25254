#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/EventLog.h"
#include "app/FindMode.h"
#include "app/KorvanaMain.h"
#include "app/PreviewPanel.h"
#include "shell/WindowGeometry.h"
#include "ui/ElidedLabel.h"
#include "ui/HeaderBand.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

namespace {

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

}  // namespace

void TKorvanaM::ComputeStartSize() {
  const StartSize start = computeStartSize(screenSize());
  fFrame->setOuterSize(start.size);
  fHalfWidth = start.halfWidth;
}

void TKorvanaM::PlaceWindow() {
  const QSize screen = screenSize();
  if (fIniLeft == -1) {
    fIniLeft = defaultLeftEdge(screen.width(), fFrame->outerSize().width());
    fIniLogX += QStringLiteral(" -> ") + QString::number(fIniLeft);
  }
  if (fIniTop == -1) {
    fIniTop = defaultTopEdge(screen.height(), fFrame->outerSize().height());
    fIniLogY += QStringLiteral(" -> ") + QString::number(fIniTop);
  }
  move(fIniLeft, fIniTop);  // a top-level window's move() places its frame
}

void TKorvanaM::FitListToWindow() {
  int listTop = fHeader->arrange(width(), fTypeSize);
  listTop += fFind->placeLine(listTop, width());
  StringGrid1->setGeometry(
      fPreview->takePlace(QRect(10, listTop, width() - 20, height() - listTop - 8)));
  fEventLog->placeOverList();
}

// The maximise request (from the caption's button, a double click on the caption or the window
// manager) switches between the full and the half-width form instead.
QRect TKorvanaM::WMSysCommand(QRect normalOuter) {
  const QRect switched = switchedWidth(screenSize(), normalOuter, fHalfWidth);
  fHalfWidth = !fHalfWidth;
  return switched;
}
