#pragma once

#include <QString>
#include <QStringView>

// The folder paths written into the program's defaults name drives; each drive maps to a
// folder here ("C:\" is "/", "D:\" is "/media", "E:\" is "/mnt", "F:\" is "/run/media") and
// "\" becomes "/": "C:\Video42" is "/Video42". Any other text comes back unchanged.
QString mapWindowsPath(QStringView path);
