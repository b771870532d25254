#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Makes the toolkit's accessibility layer describe the program's own controls: the list as a
// list of its entries (not a table of 500 rows, with the row numbers focused), and a window made
// of a plain widget as a frame. Called once, before the first window is made.
void installAccessibleInterfaces();

// The interface a screen reader gets for this object, where it is one of the program's own.
QAccessibleInterface* programAccessibleInterface(const QString& className, QObject* object);
