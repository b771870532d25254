#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The running copy on the session bus, where a later start finds it and hands over what it was
// asked to open (the freedesktop Application interface under the program's application id).
class RunningCopyService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  RunningCopyService(std::function<void()> onActivate,
                     std::function<void(const QString& path)> onOpen,
                     std::function<void(const QString& uri)> onForeignUri);

  // False where there is no session bus or another process holds the name.
  bool publish();
  // Gives the name up at once, so that a later start does not ask this copy, which is ending.
  void withdraw();

 public Q_SLOTS:
  void Activate(const QVariantMap& platformData);
  void Open(const QStringList& uris, const QVariantMap& platformData);
  void ActivateAction(const QString& name, const QVariantList& parameter,
                      const QVariantMap& platformData);

 private:
  std::function<void()> fOnActivate;
  std::function<void(const QString&)> fOnOpen;
  std::function<void(const QString&)> fOnForeignUri;
};

// The id of the session bus, which tells one login session's bus from another's; empty without
// a bus.
QByteArray sessionBusId();

// Asks the running copy to open `path`, or with an empty path to come to the front. A copy
// that is still starting is waited for a few seconds. False where none answered.
bool askRunningCopy(const QString& path);
