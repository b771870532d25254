#include "ui/ControlLook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <QWidget>

QFont pixelFont(const QString& family, int pixelSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// A disabled control, and a disabled one inside it, keeps the desktop's colour for disabled text.
void setTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
  }
  control->setPalette(palette);
}

void describe(QWidget* control, const char* objectName, const QString& hint, const QString& role) {
  control->setObjectName(QString::fromLatin1(objectName));
  control->setToolTip(hint);
  control->setAccessibleName(hint.isEmpty() ? role : hint);
}

QToolButton* pictureButton(QWidget* parent, const char* objectName, QRect place,
                           const QString& hint, const QString& role, const QIcon& picture,
                           QSize pictureSize) {
  auto* button = new QToolButton(parent);
  describe(button, objectName, hint, role);
  button->setGeometry(place);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  if (!picture.isNull()) {
    button->setIcon(picture);
    button->setIconSize(pictureSize);
  }
  return button;
}

int widenForCaptions(QAbstractButton* button, const QStringList& captions) {
  const QString shown = button->text();
  int width = button->width();
  for (const QString& caption : captions) {
    button->setText(caption);
    width = std::max(width, button->sizeHint().width());
  }
  button->setText(shown);
  const int grown = width - button->width();
  button->resize(width, button->height());
  return grown;
}

void centreOnScreen(QWidget* dialog) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(screen.center());
  dialog->move(frame.topLeft());
}
