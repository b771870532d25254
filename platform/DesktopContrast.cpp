#include "platform/DesktopContrast.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
// The portal is asked at start, before the window is drawn: an answer slow to come is none.
constexpr int kPortalPatienceMilliseconds = 250;

// The value the portal's Settings.Read gives, some versions in a variant in a variant.
QVariant unwrapped(QVariant value) {
  while (value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

QVariant portalSetting(const QString& space, const QString& key) {
  QDBusMessage read = QDBusMessage::createMethodCall(
      kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  read << space << key;
  const QDBusMessage answer =
      QDBusConnection::sessionBus().call(read, QDBus::Block, kPortalPatienceMilliseconds);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return {};
  return answer.arguments().first();
}

// Only a portal that runs already is asked: starting one would hold the program's start.
bool portalRuns() {
  const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  return bus && bus->isServiceRegistered(kPortal);
}

}  // namespace

bool portalContrastIsHigh(const QVariant& answer) { return unwrapped(answer).toUInt() == 1; }

bool desktopAsksForHighContrast(const QString& styleName) {
  if (styleName.contains(QStringLiteral("highcontrast"), Qt::CaseInsensitive)) return true;
  if (!portalRuns()) return false;
  return portalContrastIsHigh(portalSetting(QStringLiteral("org.freedesktop.appearance"),
                                            QStringLiteral("contrast"))) ||
         unwrapped(portalSetting(QStringLiteral("org.gnome.desktop.a11y.interface"),
                                 QStringLiteral("high-contrast")))
             .toBool();
}
