/*
 * Holds the form's two colour sets and the switch between them, and works out contrast ratios. One
 * flag decides which set formColours() returns; turning it on also gives the whole application a
 * matching palette, for the controls that draw themselves from it. Nothing here turns it off
 * again. A reference taken from formColours() before the switch still points to the standard set.
 */
#include "ui/FormColours.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

// The values go by position, so both sets must follow the field order of FormColours. QColor() is
// an invalid colour, not black.
const FormColours kStandard{QColor(153, 153, 221), QColor(),          QColor(16, 48, 64),
                            kWhite,                QColor(),          QColor(),
                            QColor(0, 0, 128),     QColor(166, 202, 240)};
const FormColours kHighContrast{kYellow, kWhite, kBlack, kWhite, kYellow,
                                kBlack,  kWhite, kBlack};

bool gHighContrast = false;

// Relative luminance, from 0 for black to 1 for white. Each channel is first turned from its
// stored sRGB value into linear light, so a grey of 118 (0.463) gives about 0.18, not 0.46.
double luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

}  // namespace

const FormColours& formColours() { return gHighContrast ? kHighContrast : kStandard; }

void useHighContrastForm() {
  gHighContrast = true;
  QApplication::setPalette(highContrastPalette());
}

bool highContrastFormInUse() { return gHighContrast; }

QPalette highContrastPalette() {
  QPalette palette;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // Roles not set in this function keep the values of the default palette.
    for (const auto ground : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                              QPalette::Button, QPalette::Shadow, QPalette::Dark})
      palette.setColor(group, ground, kBlack);
    // Light, Midlight and Mid are shades for edges rather than text; in white, what a style draws
    // with them shows against the black.
    for (const auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::Light, QPalette::Midlight, QPalette::Mid})
      palette.setColor(group, text, kWhite);
    palette.setColor(group, QPalette::BrightText, kYellow);
    palette.setColor(group, QPalette::Link, kYellow);
    palette.setColor(group, QPalette::Highlight, kYellow);
    palette.setColor(group, QPalette::HighlightedText, kBlack);
    palette.setColor(group, QPalette::ToolTipBase, kBlack);
    palette.setColor(group, QPalette::ToolTipText, kWhite);
  }
  // Disabled text, such as the delete question's captions, stays readable.
  const QColor disabled(192, 192, 192);
  // Has to follow the loop, which sets these roles to white for the disabled group too. The grey
  // still reaches about 11.5:1 on black.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabled);
  return palette;
}

// The order of the two colours doesn't matter, and the result lies between 1 and 21. The 0.05 also
// keeps the divisor above zero for black.
double contrastRatio(const QColor& one, const QColor& other) {
  const double lighter = std::max(luminance(one), luminance(other));
  const double darker = std::min(luminance(one), luminance(other));
  return (lighter + 0.05) / (darker + 0.05);
}
