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
    button->installEventFilter(this);
    QWidget::setTabOrder(before, button);
    before = button;
    if (button == keepsKeys) continue;
    connect(button, &QAbstractButton::clicked, this, [this, button] {
      if (button->hasFocus()) fList->setFocus(Qt::TabFocusReason);
    });
  }
}

bool KeyboardReach::eventFilter(QObject* watched, QEvent* event) {
  // Not a button any more while it is destroyed, when it may still lose the focus.
  auto* button = qobject_cast<QAbstractButton*>(watched);
  switch (event->type()) {
    // Styled only while it has the focus, in the colours of that moment: a style sheet on every
    // button would build the toolkit's style sheet machinery at every start, for a look that
    // none shows before Tab.
    case QEvent::FocusIn:
      if (button) showFocusPlainly(button);
      break;
    case QEvent::FocusOut:
      if (button) button->setStyleSheet(QString());
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
      fList->setFocus(Qt::TabFocusReason);
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
