#pragma once

#include <QPoint>

class QLineEdit;
class QTextEdit;

// The context menu of a text input, in the interface language. It is a window of its own, so that the input keeps
// its selection while the menu is open.

void showEditMenu(QLineEdit &input, QPoint globalPosition);
void showEditMenu(QTextEdit &input, QPoint globalPosition);
