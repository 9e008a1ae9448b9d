#pragma once

#include "Design/Engine/Embedded.h"
#include "Design/Markdown/MarkdownDocument.h"

#include <QBasicTimer>
#include <QTimer>
#include <QWidget>

/// Paints a MarkdownDocument and lets the user select, copy, follow links and scroll wide blocks sideways. Under a
/// character limit it lays out only that many characters, and copies the whole text when all is selected.
class DesktopMarkdownView : public QWidget, public ui::FollowsTextStyle {
    Q_OBJECT

public:
    explicit DesktopMarkdownView(qreal fontSize, QWidget *parent = nullptr);

    void setText(const QString &text);
    /// As setText, but a text that merely grows is shown at most once a frame.
    void streamText(const QString &text);
    /// Whether streamed text waits for the frame to end before it is shown.
    bool holdsBackText() const { return m_streamed.size() != m_text.size(); }

    /// Whether a text too long to lay out in one go is still being measured.
    bool isMeasuring() const { return m_document.isBreaking(); }
    QString plainText() const { return m_document.plainText(); }
    QString selectedText() const;
    void setTextStyle(const ui::TextStyle &style) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void textChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    using Range = MarkdownDocument::Range;

    Range selection() const;
    void select(const Range &range);
    /// Lays out what the character limit lets through of the text.
    void showText();
    void copy() const;
    void drag(QPointF point);
    void hover(QPointF point);
    bool scrollSideways(qreal y, qreal distance);
    /// Goes on breaking the lines of runs too long to lay out at once, a slice each turn of the event loop.
    void breakFurther();

    MarkdownDocument m_document;
    QString m_text;
    QString m_streamed; // the latest text, which may still wait for the frame to end
    QString m_shown;    // what is laid out of m_text
    std::optional<int> m_characterLimit;
    QBasicTimer m_frame;
    QTimer m_slices; // while a long run is still breaking its lines

    MarkdownDocument::Position m_anchor;
    MarkdownDocument::Position m_cursor;
    QPointF m_pressPoint;
    QPointF m_dragPoint;
    bool m_isClick = false; // pressed, and not yet dragged
    std::optional<quint64> m_doubleClickTime;
};
