/*
 * Chooses by Qt's platform name; a name without the "wayland" prefix gets the struct's defaults.
 */
#include "platform/WindowSystem.h"

#include <QGuiApplication>

WindowSystemRules windowSystemRules() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return {};
  return {.programPlacesWindow = false, .sizeLimitsAllowed = false, .compositorSetsStates = true};
}
