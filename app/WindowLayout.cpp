#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/KorvanaMain.h"
#include "app/WindowGeometry.h"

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
// manager) never leaves the window maximised: it switches between the full and the half-width
// form. The window manager moves the window about while it maximises and gives the state back,
// so the new geometry is set once it has been quiet for a moment.
void TKorvanaM::WMSysCommand(Qt::WindowStates oldState) {
  if (!(windowState() & Qt::WindowMaximized) || (oldState & Qt::WindowMaximized)) return;
  const QRect normal(
      normalGeometry().topLeft() - QPoint(fFrameMargins.left(), fFrameMargins.top()), fOuterSize);
  fSwitchedFrame = switchedWidth(screenSize(), normal, fHalfWidth);
  fHalfWidth = !fHalfWidth;
  // The platform window still holds the state it last asked for, not the one the window manager
  // set: ask for maximised first, or the request for the normal state would not be sent.
  windowHandle()->setWindowStates(Qt::WindowMaximized);
  setWindowState(windowState() & ~Qt::WindowMaximized);
  fSwitchSettle.start();
}

void TKorvanaM::applySwitchedFrame() {
  if (isMaximized()) {
    fSwitchSettle.start();
    return;
  }
  // Place and size in one request: a window manager keeps a window on the screen, and a move
  // sent with the old size could be pushed back.
  fFrameMargins = windowHandle()->frameMargins();
  fOuterSize = fSwitchedFrame.size();
  const QRect inside = fSwitchedFrame.marginsRemoved(fFrameMargins);
  setMinimumSize(0, 0);  // else the old limits would resize the window on their own first
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setGeometry(inside);
  fixClientSize(inside.size());
  FitListToWindow();
}

void TKorvanaM::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange)
    WMSysCommand(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}
