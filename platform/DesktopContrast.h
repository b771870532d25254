#pragma once

#include <QString>
#include <QVariant>

// Whether the desktop asks programs for high contrast: the desktop portal's appearance setting
// "contrast" (1: high), GNOME's accessibility setting "high-contrast", or a toolkit style whose
// name says HighContrast.
bool desktopAsksForHighContrast(const QString& styleName);

// The portal's answer to Settings.Read("org.freedesktop.appearance", "contrast"), a variant
// that may hold another variant, as high contrast or not.
bool portalContrastIsHigh(const QVariant& answer);
