#include "ui/FirstDrawing.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* widget, std::function<void()> then)
      : QObject(widget), fThen(std::move(then)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // After this paint and the others of the same turn are done.
      QTimer::singleShot(0, watched, std::move(fThen));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> fThen;
};

}  // namespace

void afterFirstDrawing(QWidget* widget, std::function<void()> then) {
  new FirstPaintWatch(widget, std::move(then));
}
