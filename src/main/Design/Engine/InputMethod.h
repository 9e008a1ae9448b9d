#pragma once

class QWidget;

// Keeps an input method's candidates at the text cursor, where Qt alone does not.

namespace ui {

/// Qt tells the input method when the input itself moves, but not when a widget around it does.
void inputMethodFollows(const QWidget &moved);

/// Qt 6.4.2 gives IBus the cursor's place in points, which IBus takes for pixels. Takes effect once.
void installIBusScaling();

} // namespace ui
