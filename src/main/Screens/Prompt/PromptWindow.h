#pragma once

#include <memory>

class Feed;
class QWidget;

/// The floating teleprompter, showing a feed. Its window is made when it is first needed.
class PromptWindow {
public:
    explicit PromptWindow(Feed &feed);
    ~PromptWindow();

    /// Brings it above all other windows, without taking the keyboard from them.
    void show();
    void hide();

    QWidget &widget();

private:
    class Panel;
    Panel &panel();

    Feed &m_feed;
    std::unique_ptr<Panel> m_panel;
};
