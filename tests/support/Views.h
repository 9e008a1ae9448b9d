#pragma once

#include "Design/Kit/View.h"
#include "support/Testing.h"

#include <QAccessibleInterface>
#include <QWidget>

/// The first widget within `parent` that is a `T`, in the order that `findChildren` lists them. The kit's elements and
/// editors declare no meta-object of their own, so `findChild<T *>` would take any widget of their Qt base for one.
template <class T> T *descendantOf(const QWidget &parent)
{
    const QList<QWidget *> widgets = parent.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *found = dynamic_cast<T *>(widget))
            return found;
    }
    return nullptr;
}

/// Uses a window as a person would: by the words on it. While a sheet or popover is open, only that can be reached.
///
/// The actions wait until their target is there and enabled, and throw, listing what is shown, if it never is.
class WindowDriver {
public:
    /// Shows `view` in a window of its own.
    explicit WindowDriver(const ui::View &view, QSize size = {900, 640});
    /// Drives a window that exists already.
    explicit WindowDriver(QWidget &window);
    ~WindowDriver();

    QWidget &window() const { return *m_window; }
    void resize(QSize size);

    /// Every visible text and field content, in reading order, including those scrolled out of sight.
    QStringList texts() const;
    /// Whether some visible text contains `words`.
    bool shows(const QString &words) const;

    /// The control whose name, tooltip or placeholder is `words`, else the text that is, else null. `index` picks
    /// among several.
    QWidget *find(const QString &words, int index = 0) const;
    QWidget &get(const QString &words, int index = 0) const;
    /// Where that is in the window.
    QRect boundsOf(const QString &words, int index = 0) const;
    bool isEnabled(const QString &words) const;
    /// Whether a tab or option is chosen, or a switch or check box is on.
    bool isSelected(const QString &words) const;
    bool hasFocus(const QString &words) const;

    /// Scrolls the target into sight and clicks the window there, so whatever covers it gets the click.
    void click(const QString &words, int index = 0);
    void rightClick(const QString &words, int index = 0);
    void clickAt(QPoint point);
    void hover(const QString &words, int index = 0);
    void drag(QPoint from, QPoint to);
    /// Turns the wheel over the target; positive notches scroll down.
    void wheel(const QString &words, int notches);
    void drop(const QString &words, const QStringList &paths);

    /// Replaces the content of the field with that name or placeholder.
    void fill(const QString &field, const QString &content);
    /// Types into whatever has the focus.
    void type(const QString &characters);
    void press(const QKeySequence &keys);

    QImage picture() const;
    /// Saves `<name>.png` in the folder named by QUORVANTA_SCREENSHOTS, if that is set.
    void screenshot(const QString &name) const;

private:
    QWidget &reach(const QString &words, int index) const;

    std::unique_ptr<QWidget> m_owned;
    QWidget *m_window;
};

/// What a screen reader's flat review meets under `root`: every accessible object in sight, in the tree's order.
QList<QAccessibleInterface *> accessibleObjects(QWidget &root);
