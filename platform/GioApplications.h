#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// GIO's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

// The desktop's applications as GIO reads them (the freedesktop MIME
// applications lists and desktop entries), as GTK programs open files: GIO
// takes a path of any bytes, where the desktop's shell opener may refuse a name
// that is not UTF-8.

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjectUnref>;

// The desktop's MIME type of the file, from its name and, where that says
// nothing, its first bytes. It looks into the file, so on a dead mount it may
// hang: it is asked off the user-interface thread. Empty where the file cannot
// be looked at.
QByteArray contentTypeOf(const QString &path);

// The default application for the type (or one of its parent types); null where
// there is none.
AppInfo defaultApplicationFor(const QByteArray &contentType);

// Starts the application on the path without waiting for it; false where it
// could not start.
bool launchOn(GAppInfo *application, const QString &path);
