#include <QGuiApplication>
#include <QScreen>

#include "app/KorvanaMain.h"
#include "shell/WindowGeometry.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

namespace {

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

}  // namespace

void TKorvanaM::ComputeStartSize() {
  const StartSize start = computeStartSize(screenSize());
  setOuterSize(start.size.width(), start.size.height());
  fHalfWidth = start.halfWidth;
}

void TKorvanaM::PlaceWindow() {
  const QSize screen = screenSize();
  if (fIniLeft == -1) {
    fIniLeft = defaultLeftEdge(screen.width(), outerWidth());
    fIniLogX += QStringLiteral(" -> ") + QString::number(fIniLeft);
  }
  if (fIniTop == -1) {
    fIniTop = defaultTopEdge(screen.height(), outerHeight());
    fIniLogY += QStringLiteral(" -> ") + QString::number(fIniTop);
  }
  move(fIniLeft, fIniTop);  // a top-level window's move() places its frame
}

void TKorvanaM::FitListToWindow() {
  StringGrid1->setGeometry(10, 120, width() - 20, height() - 128);
}

// The maximise request (from the caption's button, a double click on the caption or the window
// manager) switches between the full and the half-width form instead.
QRect TKorvanaM::WMSysCommand(QRect normalOuter) {
  const QRect switched = switchedWidth(screenSize(), normalOuter, fHalfWidth);
  fHalfWidth = !fHalfWidth;
  return switched;
}

// Sizes and edges are the outer ones, frame included, where a window manager draws a frame.
int TKorvanaM::outerWidth() const { return fFrame->outerSize().width(); }

int TKorvanaM::outerHeight() const { return fFrame->outerSize().height(); }

void TKorvanaM::setOuterSize(int width, int height) { fFrame->setOuterSize({width, height}); }
