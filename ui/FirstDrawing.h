#pragma once

#include <functional>

class QWidget;

// Runs `then` once from the event loop after the widget is first painted: what the first drawing
// does not need (the played marks, game pads) waits until the user sees the window.
void afterFirstDrawing(QWidget* widget, std::function<void()> then);
