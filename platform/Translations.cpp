/*
 * Looks up the locale's translation in the built-in resources; the application owns the
 * translator, which must outlive this call.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void installTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(), QStringLiteral("korvana"), QStringLiteral("_"),
                       QStringLiteral(":/i18n")))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}
