#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

// The window's buttons are reached with Tab from the list, in the order they stand, and pressed
// with Space; the keys then come back to the list, as Escape brings them back. `keepsKeys` (the
// log button) hands them to what it opens instead. A click leaves the keys where they are.
class KeyboardReach : public QObject {
  Q_OBJECT

 public:
  KeyboardReach(QWidget* list, const QList<QAbstractButton*>& order,
                const QAbstractButton* keepsKeys);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* fList;
  QList<QAbstractButton*> fOrder;
};
