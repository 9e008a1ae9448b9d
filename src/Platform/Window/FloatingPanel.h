#pragma once

#include <QWidget>

#include <functional>
#include <optional>

/// A translucent window without a frame that floats over all others, full-screen ones too, on every desktop.
///
/// Showing it leaves the keyboard where it is; a click brings it here. A drag that no control takes moves the panel,
/// or resizes it when it begins at an edge.
class FloatingPanel final : public QWidget {
public:
    FloatingPanel();

    /// Told of each left press in the panel, before the control under the pointer is.
    std::function<void()> showControls = [] {};
    /// Told when the user has finished resizing.
    std::function<void()> resizeEnded = [] {};

    /// False under Wayland, where no window can choose its place or learn it.
    static bool placesItself();

    /// Fills the panel with `content`, which it takes over.
    void setContent(QWidget *content);

    bool isInLiveResize() const { return m_drag && m_drag->edges; }
    /// Also true while a drag has run ahead of the panel.
    bool holdsPointer() const;

private:
    struct Drag {
        /// None for a move.
        Qt::Edges edges;
        QPoint lastPointer;
        /// Where the edges would be if the panel had no minimum size.
        QRect frame;
    };

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    void borrowKeyboard();
    void returnKeyboard();
    Qt::Edges edgesAt(QPoint point) const;
    void dragEdges(QPoint distance);
    void endDrag();

    QWidget *m_content = nullptr;
    std::optional<Drag> m_drag;
    /// The window that had the keyboard before a click brought it here, or 0.
    WId m_keyboardLender = 0;
};
