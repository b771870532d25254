#include "navigation/FindTyping.h"

#include <array>

namespace {

// Each digit's characters in turn; the digit itself comes last, as on a phone.
constexpr std::array<const char*, 10> kKeypad = {" 0",   "-_.1", "abc2", "def3",  "ghi4",
                                                 "jkl5", "mno6", "pqrs7", "tuv8", "wxyz9"};

}  // namespace

void FindTyping::type(QChar character, qint64 nowMs) {
  if (character.isDigit() && character.unicode() < 128 && !fLettersTyped) {
    pressKeypad(character.digitValue(), nowMs);
    return;
  }
  if (character.isLetter()) fLettersTyped = true;
  fText += character;
  fLastDigit = -1;
}

void FindTyping::eraseLast() {
  fText.chop(1);
  fLastDigit = -1;
}

void FindTyping::pressKeypad(int digit, qint64 nowMs) {
  const QLatin1String characters(kKeypad[size_t(digit)]);
  if (digit == fLastDigit && nowMs - fLastPressAt <= kKeypadMoment && !fText.isEmpty()) {
    fTurn = (fTurn + 1) % int(characters.size());
    fText.back() = characters[fTurn];
  } else {
    fTurn = 0;
    fText += characters[0];
  }
  fLastDigit = digit;
  fLastPressAt = nowMs;
}
