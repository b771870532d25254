#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// Starts this test program again with `arguments` in another locale: a process reads its
// locale once.
inline void startInLocale(QProcess& process, const QString& locale, const QStringList& arguments,
                          QProcess::ProcessChannelMode channels) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), locale);
  environment.insert(QStringLiteral("LANG"), locale);
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(channels);
  process.start(QCoreApplication::applicationFilePath(), arguments);
}
