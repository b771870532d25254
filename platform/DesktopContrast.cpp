#include <gio/gio.h>

#include "platform/DesktopContrast.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

// The portal is asked once, at start: an answer that is slow to come is no answer.
constexpr int kPortalPatienceMilliseconds = 250;

bool portalAsks() {
  QDBusMessage read = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"),
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast");
  const QDBusMessage answer =
      QDBusConnection::sessionBus().call(read, QDBus::Block, kPortalPatienceMilliseconds);
  return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
         portalContrastIsHigh(answer.arguments().first());
}

bool gnomeAsks() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return false;
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, "org.gnome.desktop.a11y.interface", true);
  if (!schema) return false;
  bool high = false;
  if (g_settings_schema_has_key(schema, "high-contrast")) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    high = g_settings_get_boolean(settings, "high-contrast");
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return high;
}

}  // namespace

bool portalContrastIsHigh(const QVariant& answer) {
  QVariant value = answer;
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value.toUInt() == 1;
}

bool desktopAsksForHighContrast(const QString& styleName) {
  return styleName.contains(QStringLiteral("highcontrast"), Qt::CaseInsensitive) ||
         portalAsks() || gnomeAsks();
}
