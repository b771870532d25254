#pragma once

#include <QLabel>

// A one-line label of plain text that shows a text too long for it with its middle left out, so
// that its start and its end (a file's extension) stay in view. text() keeps the whole text.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
