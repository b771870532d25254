#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The Japanese proportional Gothic face the windows are designed with.
inline const QString kGothicFace = QStringLiteral(u"ＭＳ Ｐゴシック");

QFont pixelFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);
void setTextColour(QWidget* control, const QColor& colour);

// Places a dialog in the middle of the primary screen rather than over its parent.
void centreOnScreen(QWidget* dialog);
