#pragma once

#include "Design/Engine/Embedded.h"
#include "Design/Engine/TextPlace.h"
#include "Design/Engine/Watcher.h"
#include "Design/Markdown/MarkdownDocument.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

/// Paints a MarkdownDocument and lets the user select, copy, follow links and scroll wide blocks sideways. Under a
/// character limit it lays out only that many characters, and copies the whole text when all is selected.
class DesktopMarkdownView : public QWidget, public ui::FollowsTextStyle, public ui::HoldsTextPlace {
    Q_OBJECT

public:
    explicit DesktopMarkdownView(qreal fontSize, QWidget *parent = nullptr);

    void setText(const QString &text);
    /// As setText, but a text that merely grows waits while showing the text before it took more than half of the
    /// time since, and never longer than a frame: it is shown at once while showing costs little.
    void streamText(const QString &text);
    /// Whether streamed text waits for the frame to end before it is shown.
    bool holdsBackText() const { return m_streamed.size() != m_text.size(); }

    /// Whether a text too long to lay out in one go is still being measured.
    bool isMeasuring() const { return m_document.isBreaking(); }
    QString plainText() const { return m_document.plainText(); }
    QString selectedText() const;
    void setTextStyle(const ui::TextStyle &style) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    std::optional<int> holdPlaceAt(int y) override;
    std::optional<int> heldPlace() override;
    bool layOutBetween(int top, int bottom) override;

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
    void takeText(const QString &text, bool grows);
    bool isShownWhole(const QString &text) const;
    void showText(bool extends = false);
    void copy() const;
    void drag(QPointF point);
    void hover(QPointF point);
    bool scrollSideways(qreal y, qreal distance);
    void repaintChanged();
    /// Goes on breaking the lines of runs too long to lay out at once, a slice each turn of the event loop.
    void breakFurther();

    MarkdownDocument m_document;
    QString m_text;
    QString m_streamed; // the latest text, which may still wait for the frame to end
    QString m_shown;    // what is laid out of m_text
    std::optional<int> m_characterLimit;
    QBasicTimer m_frame; // while a grown text waits
    /// Since the latest text was shown, and what showing it took: from setting it to the end of the paint that
    /// followed, or of the layout while no paint has followed.
    QElapsedTimer m_sinceShown;
    qint64 m_showNanoseconds = 0;
    bool m_awaitsPaint = false;
    QTimer m_slices; // while a long run is still breaking its lines
    /// From where the text changed, to be painted once the new text is laid out and placed.
    std::optional<int> m_changedFrom;
    ui::Watcher m_repaint{[this](ui::Watcher &) { repaintChanged(); }, ui::Watcher::Stage::Repaint};

    /// The line that a scroll area keeps in sight.
    std::optional<MarkdownDocument::Anchor> m_held;
    MarkdownDocument::Position m_anchor;
    MarkdownDocument::Position m_cursor;
    QPointF m_pressPoint;
    QPointF m_dragPoint;
    bool m_isClick = false; // pressed, and not yet dragged
    std::optional<quint64> m_doubleClickTime;
};
