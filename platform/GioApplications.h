#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// GIO's headers name struct members "signals", which Qt defines as a keyword. Only its types are
// used from them: the library itself is loaded when it is first needed.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

// The desktop's applications as GIO reads them (the freedesktop MIME
// applications lists and desktop entries), as GTK programs open files: GIO
// takes a path of any bytes, where the desktop's shell opener may refuse a name
// that is not UTF-8. Where GIO cannot be loaded, no type is known and no
// application found.

struct GObjectUnref {
  void operator()(gpointer object) const;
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

// Every application for the type, the default first. GIO lists the others only from the
// desktop's index of applications (mimeinfo.cache), which a desktop entry copied by hand is not
// in.
std::vector<AppInfo> applicationsFor(const QByteArray &contentType);

// The application's desktop entry name ("org.gnome.Nautilus.desktop"), empty where it has none,
// and the program that entry starts, as the entry names it.
QString applicationId(GAppInfo *application);
QString applicationExecutable(GAppInfo *application);

// Starts the application on the path without waiting for it; false where it
// could not start.
bool launchOn(GAppInfo *application, const QString &path);
