#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QWidget;

// Keeps a top-level window at sizes that include the window manager's frame, behind a border
// the user cannot drag to another size, and turns a request to maximise into a geometry of the
// program's choosing: the window is never left maximised.
class WindowFrame : public QObject {
 public:
  explicit WindowFrame(QWidget* window);

  QSize outerSize() const { return fOuter; }
  void setOuterSize(QSize outer);

  // Called once the window manager has told the size of its frame, after the inside was made
  // smaller so that the outer size stays.
  std::function<void()> onFrameKnown;
  // Asked where a maximise request puts the window, given where it stood; the answer is
  // applied once the window manager has done with the request.
  std::function<QRect(QRect normalOuter)> onMaximiseRequest;
  // Called after that geometry was applied.
  std::function<void()> onMaximiseHandled;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void resizeInside(QSize inside);
  void admitInsideSize(QSize inside);
  void fixLimits();
  void takeFrame();
  void takeMaximiseRequest();
  void applyRequestedGeometry();
  QRect outerGeometry() const;

  QWidget* fWindow;
  QMargins fMargins;       // of the frame, once known
  QSize fOuter;            // as the program set it, frame included
  QSize fInside;           // as the program set it
  QRect fRequested;        // where the last maximise request puts the window
  QTimer fQuiet;           // runs until the window manager has stopped moving the window
  QElapsedTimer fApplied;  // since the requested geometry was last applied
};
