#include "platform/ScreenReaderReach.h"

#include <QAccessible>
#include <QtGlobal>

namespace {

const char kAlwaysOn[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

}  // namespace

ScreenReaderReach::ScreenReaderReach() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  // A value the user set stays theirs.
  fRequested = !qEnvironmentVariableIsSet(kAlwaysOn);
  if (fRequested) qputenv(kAlwaysOn, "1");
#endif
}

void ScreenReaderReach::toolkitStarted() {
  if (!fRequested) return;
  QAccessible::isActive();  // makes the toolkit's bridge to the bus, which reads the request
  qunsetenv(kAlwaysOn);
}
