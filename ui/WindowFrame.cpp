#include "ui/WindowFrame.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

// Window managers move a window about for a while after a maximise request, and one that is
// slow under load may restore its own idea of the geometry late.
constexpr int kQuietMilliseconds = 150;
constexpr int kLateRestoreMilliseconds = 1000;

}  // namespace

WindowFrame::WindowFrame(QWidget* window) : QObject(window), fWindow(window) {
  fQuiet.setSingleShot(true);
  fQuiet.setInterval(kQuietMilliseconds);
  connect(&fQuiet, &QTimer::timeout, this, &WindowFrame::applyRequestedGeometry);
  window->installEventFilter(this);
}

void WindowFrame::setOuterSize(QSize outer) {
  fOuter = outer;
  resizeInside(outer.shrunkBy(fMargins));
}

void WindowFrame::resizeInside(QSize inside) {
  admitInsideSize(inside);
  fWindow->resize(inside);
  if (!fWindow->isVisible()) fixLimits();  // no window manager holds an older size
}

// Until the window manager reports the new size, the limits admit the old one too. A window
// manager reads the limits when it takes up their change, which may be before it takes up the
// resize request sent after them: limits that exclude its size make it size the window on its
// own, and the two sizes chase each other.
void WindowFrame::admitInsideSize(QSize inside) {
  fInside = inside;
  const QSize present = fWindow->size();
  fWindow->setMinimumSize(inside.boundedTo(present));
  fWindow->setMaximumSize((inside + QSize(1, 1)).expandedTo(present));
}

// Equal least and largest sizes would fix the border, but window managers then take the
// maximise button away: the largest size is one pixel more, and a size the program did not set
// is undone.
void WindowFrame::fixLimits() {
  fWindow->setMinimumSize(fInside);
  fWindow->setMaximumSize(fInside + QSize(1, 1));
}

QRect WindowFrame::outerGeometry() const {
  const QRect inside = fWindow->geometry();
  return inside.marginsAdded(fMargins);
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  // The platform window hears of a new size only from the window manager.
  if (watched == fWindow->windowHandle()) {
    if (event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->size() == fInside && !fWindow->isMaximized())
      fixLimits();
    return false;
  }
  if (watched != fWindow) return false;
  switch (event->type()) {
    case QEvent::Show:
      fWindow->windowHandle()->installEventFilter(this);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (fQuiet.isActive() ||
          (fApplied.isValid() && fApplied.elapsed() < kLateRestoreMilliseconds &&
           !fWindow->isMaximized() && outerGeometry() != fRequested)) {
        fQuiet.start();
      } else if (event->type() == QEvent::Move) {
        takeFrame();
      } else if (fInside.isValid() && fWindow->size() != fInside && !fWindow->isMaximized()) {
        fWindow->resize(fInside);
      }
      break;
    case QEvent::WindowStateChange: {
      const auto oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if (fWindow->isMaximized() && !(oldState & Qt::WindowMaximized)) takeMaximiseRequest();
      break;
    }
    default:
      break;
  }
  return false;
}

void WindowFrame::takeFrame() {
  if (!fWindow->windowHandle() || fWindow->isMaximized() || !fMargins.isNull()) return;
  const QMargins frame = fWindow->windowHandle()->frameMargins();
  if (frame.isNull()) return;
  fMargins = frame;
  resizeInside(fOuter.shrunkBy(frame));
  if (onFrameKnown) onFrameKnown();
}

void WindowFrame::takeMaximiseRequest() {
  const QRect normal = fWindow->normalGeometry().marginsAdded(fMargins);
  fRequested = onMaximiseRequest ? onMaximiseRequest(QRect(normal.topLeft(), fOuter))
                                 : QRect(normal.topLeft(), fOuter);
  // The platform window still holds the state it last asked for, not the one the window
  // manager set: ask for maximised first, or the request for the normal state is not sent.
  fWindow->windowHandle()->setWindowStates(Qt::WindowMaximized);
  fWindow->setWindowState(fWindow->windowState() & ~Qt::WindowMaximized);
  fApplied.invalidate();
  fQuiet.start();
}

void WindowFrame::applyRequestedGeometry() {
  if (fWindow->isMaximized()) {
    fQuiet.start();
    return;
  }
  fMargins = fWindow->windowHandle()->frameMargins();
  fOuter = fRequested.size();
  const QRect inside = fRequested.marginsRemoved(fMargins);
  // Place and size in one request: a window manager keeps a window on the screen and could
  // push back a move sent with the old size.
  admitInsideSize(inside.size());
  fWindow->setGeometry(inside);
  if (!fApplied.isValid()) fApplied.start();  // the late-restore watch runs once per request
  if (onMaximiseHandled) onMaximiseHandled();
}
