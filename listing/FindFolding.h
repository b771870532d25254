#pragma once

#include <QStringView>
#include <string>
#include <string_view>

// The form in which find compares names with typed text, as UTF-8 bytes: compatibility
// decomposition (NFKD: "ﬁ" is "fi", full-width "Ａ" is "A", "㎒" is "MHz"), then Unicode's case
// folding, locale-blind (so "I" finds "i" in a Turkish session too) with "ß" as "ss", then
// without the accents: the combining marks of the diacritical blocks (U+0300..U+036F,
// U+1AB0..U+1AFF, U+1DC0..U+1DFF, U+20D0..U+20FF, U+FE20..U+FE2F). The marks of other scripts
// stay, composed again (NFC): they make other letters there, and "か" does not find "が".
//
// A byte of a name that is not UTF-8 (U+DC80 + byte once decoded) is kept as its lone
// surrogate's three-byte form, which no character encodes to: it is matched only by the same
// escape, and never joins its neighbours into a character. No folded text holds a NUL.

// Appends the folded form of a raw file name.
void appendFoldedName(std::string_view rawName, std::string& out);

// The folded form of typed text.
std::string foldedForFind(QStringView text);
