#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "shell/WindowGeometry.h"
#include "ui/ElidedLabel.h"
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
  const int listTop = placeHeader().listTop;
  StringGrid1->setGeometry(10, listTop, width() - 20, height() - listTop - 8);
}

// The folder's own name stays in view: its path is shortened at the start.
HeaderPlaces TKorvanaM::placeHeader() {
  const HeaderPlaces places = fHalfWidth ? halfWidthPlaces(width(), fFullFormHeader)
                                         : fFullFormHeader;
  Label_CurFolder->setGeometry(places.path);
  SpeedButton2->setGeometry(places.order);
  SpeedButton1->setGeometry(places.log);
  return places;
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
