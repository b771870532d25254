#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/EventLog.h"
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
  const int listTop = arrangeHeader();
  StringGrid1->setGeometry(10, listTop, width() - 20, height() - listTop - 8);
  fEventLog->placeOverList();
}

// The band's controls where the window's width lets them stand; returns where the list starts.
int TKorvanaM::arrangeHeader() {
  const HeaderPlaces band =
      placeHeader(width(), fDesignedHeader, headerSizesAt(fDesignedHeader, fTypeSize));
  const auto controls = headerControls();
  for (int control = 0; control < kHeaderControlCount; ++control)
    controls[control]->setGeometry(band.places[control]);
  return band.listTop;
}

// In the order of HeaderControl.
std::array<QWidget*, kHeaderControlCount> TKorvanaM::headerControls() const {
  return {SpeedButton_PageDown, SpeedButton_PageUp,    LabelCurNum,           SpeedButtonCurNum,
          SpeedButtonFolder,    SpeedButton_FolderRvs, SpeedButton_FolderFwd, SpeedButton1,
          SpeedButton2,         Label_CurFolder};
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
