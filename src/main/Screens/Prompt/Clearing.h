#pragma once

#include "Design/Engine/Watcher.h"

#include <QWidget>

class PromptModel;

/// A blank card in the main window, exactly under the teleprompter's text.
///
/// Both windows first open in the middle of the screen, and the panel has no backdrop until the user gives it one, so
/// neither text could be read. As part of the main window, the card never hides a meeting that lies between the two.
class Clearing final : public QWidget {
public:
    Clearing(QWidget &mainWindow, QWidget &panel, const PromptModel &model);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void follow();

    const QWidget &m_panel;
    const PromptModel &m_model;
    ui::Watcher m_looks;
};
