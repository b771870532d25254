#include "ui/FirstDrawing.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// At the latest this long after the watch begins: a window that is not drawn (started
// minimised, or on another workspace) holds nothing back for good.
constexpr int kLatestMilliseconds = 1000;

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* widget, std::function<void()> then)
      : QObject(widget), fWidget(widget), fThen(std::move(then)) {
    widget->installEventFilter(this);
    QTimer::singleShot(kLatestMilliseconds, this, [this] { runOnce(); });
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      fWidget->removeEventFilter(this);
      // After this paint and the others of the same turn are done.
      QTimer::singleShot(0, this, [this] { runOnce(); });
    }
    return false;
  }

 private:
  void runOnce() {
    if (!fThen) return;
    fWidget->removeEventFilter(this);
    std::exchange(fThen, nullptr)();
    deleteLater();
  }

  QWidget* fWidget;
  std::function<void()> fThen;
};

}  // namespace

void afterFirstDrawing(QWidget* widget, std::function<void()> then) {
  new FirstPaintWatch(widget, std::move(then));
}
