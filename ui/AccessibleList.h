#pragma once

// Makes the toolkit's accessibility layer describe the program's own controls: the list as a
// list of its entries (not a table of 500 rows, with the row numbers focused), and a window made
// of a plain widget as a frame. Called once, before the first window is made.
void installAccessibleInterfaces();
