#pragma once

#include <QString>
#include <QtGlobal>

// How long after a digit the same digit takes the next letter of its key, in milliseconds.
inline constexpr qint64 kKeypadMoment = 1000;

// The text of a find as it is typed. A remote has digits and no letters, so its digits type as a
// phone's keypad does: 2 is "a", pressed again within a moment "b", then "c", then "2", then "a"
// again; another digit, or a pause, starts the next letter. X11 cannot tell a remote's digits
// from a keyboard's, so once a letter was typed, which only a keyboard can, a digit is a digit.
class FindTyping {
 public:
  const QString& text() const { return fText; }

  // A character from the keyboard (a digit is a digit or a keypad press, as above).
  void type(QChar character, qint64 nowMs);
  // Backspace: the last character goes.
  void eraseLast();

 private:
  void pressKeypad(int digit, qint64 nowMs);

  QString fText;
  bool fLettersTyped = false;
  int fLastDigit = -1;
  qint64 fLastPressAt = 0;
  int fTurn = 0;  // which of the key's characters the last press gave
};
