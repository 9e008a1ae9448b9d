#pragma once

class QWidget;

/// Shows a window in front of every application's and gives it the keyboard, also if it was hidden or minimised.
void bringForward(QWidget &window);
