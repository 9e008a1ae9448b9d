#pragma once

class QWidget;

// What input methods need that Qt alone does not give them.

namespace ui {

/// Puts the word that is being composed, if any, into its field.
void endComposition();

/// Keeps the candidates at the cursor. Qt does when the input itself moves, but not when a widget around it does.
void inputMethodFollows(const QWidget &moved);

/// Qt 6.4.2 gives IBus the cursor's place in points, which IBus takes for pixels. Takes effect once.
void installIBusScaling();

} // namespace ui
