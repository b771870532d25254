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

QFont pixelFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);
void setTextColour(QWidget* control, const QColor& colour);

// Names a control for tests and screen readers: a screen reader names it by its hint, else by
// its role.
void describe(QWidget* control, const char* objectName, const QString& hint, const QString& role);

// A flat button that never takes the keyboard focus, showing `picture` (if any) at `pictureSize`.
QToolButton* pictureButton(QWidget* parent, const char* objectName, QRect place,
                           const QString& hint, const QString& role, const QIcon& picture,
                           QSize pictureSize);

// Widens the button, keeping its left edge, so that each of the captions it can show fits whole
// in the font it has; returns how many pixels it grew.
int widenForCaptions(QAbstractButton* button, const QStringList& captions);

// Places a dialog in the middle of the primary screen rather than over its parent.
void centreOnScreen(QWidget* dialog);
