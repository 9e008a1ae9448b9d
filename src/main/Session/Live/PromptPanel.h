#pragma once

#include <QProperty>
#include <QString>

#include <functional>

class LiveHints;
class Navigation;
struct SharedState;

/// Whether the teleprompter is on screen, and what it says while it has no hint to show.
class PromptPanel {
public:
    PromptPanel(SharedState &shared, const Navigation &navigation, const LiveHints &hints);

    /// Kept by `showPanel` and `hidePanel`.
    QProperty<bool> panelVisible{false};
    /// The hot key that toggles it, as texts show it. The shell replaces it when the key is refused.
    QProperty<QString> shortcut;
    /// The text of the live screen's script tab.
    QProperty<QString> script;

    // Installed by the shell.
    std::function<void()> showPanel = [] {};
    std::function<void()> hidePanel = [] {};
    std::function<void()> showHome = [] {};

    void togglePanel();

    // The moments of a live session.
    void announceConnecting();
    void announceListening(bool online);
    void announceStopped();
    void announceCleared();

protected:
    void forgetScript() { script = QString(); }

private:
    void presentSelectedHint();

    SharedState &m_shared;
    const Navigation &m_navigation;
    const LiveHints &m_hints;
};
