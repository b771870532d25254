#pragma once

#include <QObject>
#include <functional>

// Hands every event of the objects it watches to a function; true stops the event.
class EventHook : public QObject {
 public:
  explicit EventHook(std::function<bool(QObject*, QEvent*)> handler, QObject* parent = nullptr)
      : QObject(parent), fHandler(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return fHandler(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> fHandler;
};
