#include "ui/ControlLook.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPalette>
#include <QToolButton>
#include <algorithm>
#include <QWidget>

QFont pixelFont(const QString& face, int pixelSize, bool bold, bool italic) {
  // Asked by its own name, a face this system lacks costs a search of every installed face's
  // names in every language before its stand-ins are tried.
  QFont font;
  const QStringList installed = QFont::substitutes(face);
  font.setFamilies(installed.isEmpty() ? QStringList{face} : installed);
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

void describe(QWidget* control, const char* objectName, const QString& hint, const QString& name) {
  control->setObjectName(QString::fromLatin1(objectName));
  control->setToolTip(hint);
  control->setAccessibleDescription(hint);
  if (!name.isEmpty()) control->setAccessibleName(name);
}

QToolButton* pictureButton(QWidget* parent, const char* objectName, QRect place,
                           const QString& hint, const QString& name, const QIcon& picture,
                           QSize pictureSize) {
  auto* button = new QToolButton(parent);
  describe(button, objectName, hint, name);
  button->setGeometry(place);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  if (!picture.isNull()) {
    button->setIcon(picture);
    button->setIconSize(pictureSize);
  }
  return button;
}

void showFocusPlainly(QAbstractButton* button) {
  // Only while focused: otherwise the style draws the button as before.
  button->setStyleSheet(QStringLiteral("*:focus { border: 4px solid palette(highlight); }"));
}

// Only the widest caption is laid out: the style's size for one caption costs more than
// measuring all of them, and this runs at start-up. Each caption is measured once.
int widenForCaptions(QAbstractButton* button, const QStringList& captions) {
  if (captions.isEmpty()) return 0;
  const QFontMetrics metrics(button->font());
  qsizetype widest = 0;
  int widestAdvance = -1;
  for (qsizetype index = 0; index < captions.size(); ++index) {
    const int advance = metrics.horizontalAdvance(captions[index]);
    if (advance > widestAdvance) {
      widest = index;
      widestAdvance = advance;
    }
  }
  const QString shown = button->text();
  button->setText(captions[widest]);
  const int width = std::max(button->width(), button->sizeHint().width());
  button->setText(shown);
  const int grown = width - button->width();
  button->resize(width, button->height());
  return grown;
}
