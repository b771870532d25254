#pragma once

#include <QString>

// The folder above `folder`, as the parent move shows it: without a trailing "/", the root as
// "/" itself. Empty when there is none: for "/" and for a text without "/".
QString parentFolder(const QString& folder);
