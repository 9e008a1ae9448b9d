#pragma once

#include <QProperty>

#include <functional>

namespace ui {

/// Remembers which properties a piece of code read, and reacts once, at the next update, if any has changed.
///
/// Qt would evaluate a binding the moment a property changes, even one that belongs to a view which that same change
/// removes. Watchers run in the order of their creation instead: a condition drops its content before the content's
/// bindings can see a state they were not written for.
class Watcher {
public:
    /// Layout waits until no content is left to change, and a repaint that a view asks of itself until the layout has
    /// placed everything: a scroll area that moves its content copies what it had painted, but not where some of it
    /// is still to be painted.
    enum class Stage { Content, Layout, Repaint };

    explicit Watcher(std::function<void(Watcher &)> react, Stage stage = Stage::Content);
    ~Watcher();
    Q_DISABLE_COPY_MOVE(Watcher)

    /// Runs `read` and watches what it reads, in place of what was watched before.
    void track(const std::function<void()> &read);
    void react() { m_react(*this); }
    /// Reacts at the next update even if nothing has changed.
    void schedule();

private:
    const std::pair<Stage, quint64> m_order;
    std::function<void(Watcher &)> m_react;
    const std::function<void()> *m_read = nullptr;
    QProperty<bool> m_dependencies;
};

/// Makes `change` and brings the content that it changes up to date at once, even within a layout: a row handed
/// another item shows it before it is measured. What was due before, and the layouts and repaints that fall due, wait
/// for their turn.
void applyAtOnce(const std::function<void()> &change);

} // namespace ui
