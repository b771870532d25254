#pragma once

#include <QLabel>

// A one-line label of plain text that shows a text too long for the part of it in its window
// with a part left out: by default its middle, so that its start and its end (a file's
// extension) stay in view. text() keeps the whole text. With Qt::ElideNone it is cut at its
// edge, as a plain label.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setElideMode(Qt::TextElideMode mode);
  // The text as the label shows it.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect shownPart() const;

  Qt::TextElideMode fMode = Qt::ElideMiddle;
};
