#pragma once

// Makes the toolkit's accessibility layer describe the program's own controls: the list as a
// list of its entries (not a table of 500 rows, with the row numbers focused), a window made of a
// plain widget as a frame, and the program's dialogs; these give their places in the window
// system's pixels at every scale. Called once, before the first window is made.
void installAccessibleInterfaces();

class StringGrid;

// Makes the row under the list's cursor an object a screen reader has not seen: it says a focus
// only where the focus moves to another object, and the row may be the same after a folder
// move.
void renewCursorRow(StringGrid* grid);
