#include "app/KeyboardReach.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "ui/ControlLook.h"

KeyboardReach::KeyboardReach(QWidget* list, const QList<QAbstractButton*>& order,
                             const QAbstractButton* keepsKeys)
    : QObject(list), fList(list), fOrder(order) {
  QWidget* before = list;
  for (QAbstractButton* button : order) {
    button->setFocusPolicy(Qt::TabFocus);
    showFocusPlainly(button);
    button->installEventFilter(this);
    QWidget::setTabOrder(before, button);
    before = button;
    if (button == keepsKeys) continue;
    connect(button, &QAbstractButton::clicked, this, [this, button] {
      if (button->hasFocus()) fList->setFocus(Qt::TabFocusReason);
    });
  }
}

void KeyboardReach::restyle() {
  for (QAbstractButton* button : std::as_const(fOrder)) {
    button->setStyleSheet(QString());
    showFocusPlainly(button);
  }
}

bool KeyboardReach::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    fList->setFocus(Qt::TabFocusReason);
    return true;
  }
  return QObject::eventFilter(watched, event);
}
