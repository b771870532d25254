#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/WindowSystem.h"

class OneWayMaximise;
class QWidget;

// Keeps a top-level window at sizes that include the window manager's frame, behind a border
// the user cannot drag to another size, and turns a request to maximise into a geometry of the
// program's choosing. Full screen and a maximise in one direction only are undone: the window
// goes back to where it last rested. The window is never left in a state the program did not
// set.
class WindowFrame : public QObject {
  Q_OBJECT

 public:
  explicit WindowFrame(QWidget* window);
  ~WindowFrame() override;

  QSize outerSize() const { return fOuter; }
  void setOuterSize(QSize outer);
  // False where a window can neither place itself nor learn its place: the compositor chooses it.
  bool placeIsKnown() const;

  // Where a maximise request puts the window, asked by maximiseRequested's listener; applied
  // once the window manager has done with the request. Unasked, the window stays where it stood.
  void setRequestedGeometry(QRect outer) { fRequested = outer; }

  // The program's own full screen, over the whole screen; left, the window goes back to where it
  // last rested. A full screen that the window manager asks for is still undone.
  void setFullScreen(bool fullScreen);
  bool isFullScreen() const { return fFullScreen; }
  // Where the window stands in its own state, frame included: in full screen, where it rested
  // before.
  QRect restingOuterGeometry() const;

 signals:
  // Once the window manager has told the size of its frame, after the inside was made smaller
  // so that the outer size stays.
  void frameKnown();
  // Not in full screen, which a maximise request leaves for the form it came from.
  void maximiseRequested(QRect normalOuter);
  // After the geometry of a maximise request, or the one a state was undone to, was applied.
  void geometryApplied();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void resizeInside(QSize inside);
  void admitInsideSize(QSize inside);
  void fixLimits();
  void takeFrame();
  void takeMaximiseRequest();
  void leaveToolkitState(Qt::WindowState state);
  void undoStateRequest(const std::function<void()>& leaveState);
  void leaveConfiguredState();
  void applyRequestedGeometry();
  void watchOneWayMaximise();
  bool isInProgramsState() const;
  QRect outerGeometry() const;

  QWidget* fWindow;
  const WindowSystemRules fRules = windowSystemRules();
  QMargins fMargins;       // of the frame, once known
  QSize fOuter;            // as the program set it, frame included
  QSize fInside;           // as the program set it
  QRect fRequested;        // where the last request puts the window
  QRect fRested;           // outer geometry where the window last stood still in its own state
  QTimer fQuiet;           // runs until the window manager has stopped moving the window
  QTimer fRest;            // runs until the window has stood still long enough to count as rested
  Qt::WindowStates fConfigured;  // as the compositor last reported it, where it sets states
  QElapsedTimer fApplied;  // since the requested geometry was last applied
  bool fFullScreen = false;  // the program's own
  std::unique_ptr<OneWayMaximise> fOneWayMaximise;  // once the window has a native id
};
