#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QLineEdit;
class QTextEdit;
class QWidget;

// The context menu of a text input, in the interface language. It is a window of its own, so that the input keeps
// its selection while the menu is open.

void showEditMenu(QLineEdit &input, QPoint globalPosition);
void showEditMenu(QTextEdit &input, QPoint globalPosition);

/// What can be done with text that is only read.
struct CopyMenu {
    bool hasSelection = false;
    std::function<void()> copy;
    std::function<void()> selectAll;
    /// The address of the link under the pointer, if any.
    QString link;
};
void showCopyMenu(QWidget &reader, QPoint globalPosition, const CopyMenu &actions);
