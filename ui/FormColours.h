#pragma once

#include <QColor>
#include <QPalette>

// The colours of the window and its dialogs. The standard form is the program's own, on the
// desktop's colours. The high-contrast form, for low vision, is white and yellow on black: every
// text at least 7:1 against what it stands on, the cursor row at least 3:1 against the list.
struct FormColours {
  QColor folder;      // the folder's path and the slot number
  QColor kind;        // the kind of the entry under the cursor; invalid: the desktop's highlight
  QColor list;        // the list, and the busy sign over it
  QColor listText;
  QColor cursor;      // the cursor row; invalid: the desktop's highlight
  QColor cursorText;  // invalid: the desktop's highlighted text
  QColor names;       // the delete question's folder and file
  QColor question;    // the delete question's panel
};

// The form in use. Chosen once the settings are read, before any dialog is made; the high-
// contrast form gives the whole program its palette.
const FormColours& formColours();
void useHighContrastForm();
bool highContrastFormInUse();

QPalette highContrastPalette();

// WCAG's contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor& one, const QColor& other);
