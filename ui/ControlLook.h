#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStringList>

#include "ui/Fonts.h"

class QAbstractButton;
class QToolButton;
class QWidget;

// A font of the designed face, or of the faces that stand in for it (installFontSubstitutions).
QFont pixelFont(const QString& face, int pixelSize, bool bold = false, bool italic = false);
void setTextColour(QWidget* control, const QColor& colour);

// Names a control for tests and screen readers. A screen reader reads the hint as the control's
// description; its name is the text it shows, or `name` for a control that shows none (a
// picture button: a short name of what it does).
void describe(QWidget* control, const char* objectName, const QString& hint,
              const QString& name = {});

// A flat button that never takes the keyboard focus, showing `picture` (if any) at `pictureSize`.
QToolButton* pictureButton(QWidget* parent, const char* objectName, QRect place,
                           const QString& hint, const QString& name, const QIcon& picture,
                           QSize pictureSize);

// Marks the button plainly while it has the keyboard focus: a thick frame in the cursor row's
// colour, not the style's thin dotted line.
void showFocusPlainly(QAbstractButton* button);

// Widens the button, keeping its left edge, so that each of the captions it can show fits whole
// in the font it has; returns how many pixels it grew.
int widenForCaptions(QAbstractButton* button, const QStringList& captions);
