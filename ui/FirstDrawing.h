#pragma once

#include <functional>

class QWidget;

// Runs `then` once from the event loop after the widget is first painted, or a second after this
// call where it is not painted by then: what the first drawing does not need (the played marks,
// game pads, the hand-overs of later starts) waits until the user sees the window.
void afterFirstDrawing(QWidget* widget, std::function<void()> then);
