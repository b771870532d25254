#include "ui/WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/OneWayMaximise.h"
#include "platform/WindowSystem.h"

namespace {

// Window managers move a window about for a while after a maximise request, and one that is
// slow under load may restore its own idea of the geometry late.
constexpr int kQuietMilliseconds = 150;
constexpr int kLateRestoreMilliseconds = 1000;
// A window manager moves a window into a state it sets in one burst: a place held this long was
// chosen by the program or the user.
constexpr int kRestMilliseconds = 300;

constexpr Qt::WindowStates kSizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

WindowFrame::WindowFrame(QWidget* window) : QObject(window), fWindow(window) {
  fQuiet.setSingleShot(true);
  fQuiet.setInterval(kQuietMilliseconds);
  connect(&fQuiet, &QTimer::timeout, this, &WindowFrame::applyRequestedGeometry);
  fRest.setSingleShot(true);
  fRest.setInterval(kRestMilliseconds);
  connect(&fRest, &QTimer::timeout, this, [this] {
    if (isInProgramsState()) fRested = outerGeometry();
  });
  window->installEventFilter(this);
}

WindowFrame::~WindowFrame() = default;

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
  // Without limits, a size the program did not set is undone instead.
  if (!fRules.sizeLimitsAllowed) return;
  const QSize present = fWindow->size();
  fWindow->setMinimumSize(inside.boundedTo(present));
  fWindow->setMaximumSize((inside + QSize(1, 1)).expandedTo(present));
}

// Equal least and largest sizes would fix the border, but window managers then take the
// maximise button away: the largest size is one pixel more, and a size the program did not set
// is undone.
void WindowFrame::fixLimits() {
  if (!fRules.sizeLimitsAllowed) return;
  fWindow->setMinimumSize(fInside);
  fWindow->setMaximumSize(fInside + QSize(1, 1));
}

bool WindowFrame::placeIsKnown() const { return fRules.programPlacesWindow; }

// No size limit may keep the window from the screen's size; leaving, it goes back to where it
// rested as after an undone state.
void WindowFrame::setFullScreen(bool fullScreen) {
  if (fullScreen == fFullScreen) return;
  fFullScreen = fullScreen;
  if (fullScreen) {
    if (isInProgramsState() && fWindow->isVisible()) fRested = outerGeometry();
    fWindow->setMinimumSize(0, 0);
    fWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fWindow->setWindowState(fWindow->windowState() | Qt::WindowFullScreen);
    return;
  }
  undoStateRequest([this] { leaveToolkitState(Qt::WindowFullScreen); });
}

QRect WindowFrame::restingOuterGeometry() const {
  return fFullScreen && fRested.isValid() ? fRested : outerGeometry();
}

bool WindowFrame::isInProgramsState() const {
  return !(fWindow->windowState() & kSizedStates) && !(fConfigured & kSizedStates) &&
         !(fOneWayMaximise && fOneWayMaximise->isSet());
}

QRect WindowFrame::outerGeometry() const {
  const QRect inside = fWindow->geometry();
  return inside.marginsAdded(fMargins);
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  // The platform window hears of a new size only from the window manager.
  if (watched == fWindow->windowHandle()) {
    // Only the platform's report tells the state the compositor configured; the toolkit's own
    // state changes as soon as the program asks.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        fRules.compositorSetsStates)
      fConfigured = fWindow->windowHandle()->windowStates();
    if (event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->size() == fInside && isInProgramsState())
      fixLimits();
    return false;
  }
  if (watched != fWindow) return false;
  switch (event->type()) {
    case QEvent::Show:
      fWindow->windowHandle()->installEventFilter(this);
      watchOneWayMaximise();
      if (!fRested.isValid()) fRested = QRect(fWindow->pos(), fOuter);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (fQuiet.isActive() ||
          (fApplied.isValid() && fApplied.elapsed() < kLateRestoreMilliseconds &&
           isInProgramsState() && outerGeometry() != fRequested)) {
        fQuiet.start();
        break;
      }
      if (!isInProgramsState()) break;
      fRest.start();
      if (event->type() == QEvent::Move)
        takeFrame();
      else if (fInside.isValid() && fWindow->size() != fInside)
        fWindow->resize(fInside);
      break;
    case QEvent::WindowStateChange: {
      const auto oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      const auto state = fWindow->windowState();
      if ((state & Qt::WindowFullScreen) && !(oldState & Qt::WindowFullScreen) && !fFullScreen)
        undoStateRequest([this] { leaveToolkitState(Qt::WindowFullScreen); });
      else if ((state & Qt::WindowMaximized) && !(oldState & Qt::WindowMaximized))
        takeMaximiseRequest();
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
  emit frameKnown();
}

void WindowFrame::takeMaximiseRequest() {
  if (fFullScreen) {
    leaveToolkitState(Qt::WindowMaximized);
    setFullScreen(false);
    return;
  }
  const QRect normal = fWindow->normalGeometry().marginsAdded(fMargins);
  fRequested = QRect(normal.topLeft(), fOuter);
  emit maximiseRequested(fRequested);
  if (!fRules.compositorSetsStates) leaveToolkitState(Qt::WindowMaximized);
  fApplied.invalidate();
  fQuiet.start();
}

// The platform window still holds the state it last asked for, not the one the window manager
// set: ask for that state first, or the request for the normal state is not sent.
void WindowFrame::leaveToolkitState(Qt::WindowState state) {
  fWindow->windowHandle()->setWindowStates(state);
  fWindow->setWindowState(fWindow->windowState() & ~state);
}

void WindowFrame::undoStateRequest(const std::function<void()>& leaveState) {
  fRequested = QRect(fRested.topLeft(), fOuter);
  if (!fRules.compositorSetsStates) leaveState();
  fApplied.invalidate();
  fQuiet.start();
}

void WindowFrame::watchOneWayMaximise() {
  if (fOneWayMaximise) return;
  fOneWayMaximise = std::make_unique<OneWayMaximise>(fWindow->winId(), [this] {
    undoStateRequest([this] { fOneWayMaximise->leave(); });
  });
  QCoreApplication::instance()->installNativeEventFilter(fOneWayMaximise.get());
}

// A compositor takes a request to leave a state only once a frame in that state has been shown:
// one sent before is lost, and a frame of another size before the compositor has configured the
// normal state ends the connection.
void WindowFrame::leaveConfiguredState() {
  fWindow->repaint();
  fWindow->windowHandle()->setWindowStates(fConfigured);
  fWindow->setWindowState(fConfigured & ~kSizedStates);
}

void WindowFrame::applyRequestedGeometry() {
  if (fConfigured & kSizedStates) {
    leaveConfiguredState();
    fQuiet.start();
    return;
  }
  if (!isInProgramsState()) {
    fQuiet.start();
    return;
  }
  fMargins = fWindow->windowHandle()->frameMargins();
  fOuter = fRequested.size();
  const QRect inside = fRequested.marginsRemoved(fMargins);
  // Place and size in one request: a window manager keeps a window on the screen and could
  // push back a move sent with the old size.
  admitInsideSize(inside.size());
  if (!fRules.programPlacesWindow) {
    // No request places the window: the compositor keeps it where it is.
    fRequested.moveTopLeft(outerGeometry().topLeft());
    fWindow->resize(inside.size());
  } else {
    fWindow->setGeometry(inside);
  }
  if (!fApplied.isValid()) fApplied.start();  // the late-restore watch runs once per request
  fRested = fRequested;
  emit geometryApplied();
}
