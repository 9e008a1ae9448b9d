#pragma once

#include <memory>

class Feed;
class QWidget;

/// The floating teleprompter, showing a feed. Its window is made when it is first needed.
class PromptWindow {
public:
    /// `mainWindow`, which has to outlive this, is kept from showing through the text on first use.
    explicit PromptWindow(Feed &feed, QWidget *mainWindow = nullptr);
    ~PromptWindow();

    /// Brings it above all other windows, without taking the keyboard from them.
    void show();
    void hide();

    QWidget &widget();

private:
    class Panel;
    Panel &panel();

    Feed &m_feed;
    QWidget *m_mainWindow;
    std::unique_ptr<Panel> m_panel;
};
