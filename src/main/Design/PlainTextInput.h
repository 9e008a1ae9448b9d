#pragma once

#include "Design/TextLines.h"

#include <QPixmap>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class PlainTextLayout;

/// What every editor of several lines is built on. It takes plain text only, leaves Tab to move the focus, and keeps
/// its lines equally tall whatever script they hold. Its document lays out only what is in sight, and a long paragraph
/// a slice at a time (`PlainTextLayout`), so a text of any length shows at once.
class PlainTextInput : public QTextEdit {
    Q_OBJECT

public:
    explicit PlainTextInput(QWidget *parent = nullptr);

    /// With the user's no-break spaces, which `toPlainText` turns into ordinary ones.
    QString typedText() const;
    /// Replaces the whole text, without a signal. A text that only grows at its end is appended to. A long text goes
    /// into the document a piece each turn of the event loop, and whole as soon as the user acts on it.
    void showText(const QString &text);
    /// Whether an input method has uncommitted text in it.
    bool hasMarkedText() const;
    /// In place of Qt's, which sits too low when it is Chinese and shows lines that only half fit.
    void setPlaceholder(const QString &placeholder);
    int linePitch() const;

protected:
    void changeEvent(QEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private Q_SLOTS:
    /// What Qt's editor asks to be in sight: the caret, or the pointer of a drag.
    void showRequested(const QRectF &rect);
    /// Qt's editor repaints what changed, or where the caret blinks.
    void repaintRequested();

private:
    /// A text that goes into the document a piece at a time: Qt takes a few microseconds for each line that it adds,
    /// a third of a second for 100,000.
    struct Loading {
        QString text;
        qsizetype shown = 0;
    };
    static constexpr qsizetype charactersAtOnce = 1 << 16;
    static constexpr int linesAtOnce = 1000;

    /// Where the piece of `text` that starts at `from` ends.
    static qsizetype pieceEnd(const QString &text, qsizetype from);
    void loadPiece();
    void finishLoading();
    /// Whether the caret is in a paragraph laid out a slice at a time, whose own layout, which Qt's editor reads for
    /// the caret's place, holds no lines: there the caret is placed, moved, kept in sight and repainted here instead.
    bool caretIsSliced() const;
    /// Moves the caret by the lines shown, for a key that moves it by lines where Qt's own moves would not find them.
    /// Returns whether the key was such a move.
    bool moveCaretByLines(QKeyEvent *event);
    /// Scrolls the view, as little as it must, to show the caret's line.
    void showCaret();
    void paintPlaceholder();
    /// Each line that fits in `box`, with its baseline's place in it.
    QList<std::pair<QPoint, ui::ShapedLine>> layOutPlaceholder(QSize box) const;

    /// The placeholder's lines as they were last laid out, kept while nothing that shapes them changes.
    struct PlaceholderLines {
        QString text;
        QFont font;
        QString language;
        QSize box;
        QList<std::pair<QPoint, ui::ShapedLine>> shown;
        /// The lines drawn once in `colour` at `ratio`: a copy costs less than drawing each glyph anew.
        ui::TrimmedPicture picture;
        QColor colour;
        qreal ratio = 0;
    };

    PlainTextLayout *m_layout;
    /// Where the caret is in what an input method composes, as the last composition put it.
    int m_composedCaret = 0;
    bool m_caretWasSliced = false;
    std::optional<Loading> m_loading;
    QTimer m_pieces;
    QString m_placeholder;
    PlaceholderLines m_placeholderLines;
    /// `typedText` as it was read out of the document since its last change.
    mutable std::optional<QString> m_typedText;
    /// Whether the document was empty after its last change, and so showed the placeholder.
    bool m_isEmpty = true;
};
