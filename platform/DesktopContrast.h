#pragma once

#include <QString>
#include <QVariant>

// Whether the desktop asks programs for high contrast: a toolkit style whose name says
// HighContrast, or, through the desktop portal's settings, its appearance setting "contrast"
// (1: high) or GNOME's accessibility setting "high-contrast".
bool desktopAsksForHighContrast(const QString& styleName);

// The portal's answer to Settings.Read("org.freedesktop.appearance", "contrast"), a variant
// that may hold another variant, as high contrast or not.
bool portalContrastIsHigh(const QVariant& answer);
