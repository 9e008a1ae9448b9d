#pragma once

#include "Design/Engine/TextPlace.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <QTimer>

#include <chrono>
#include <optional>

namespace ui {
class SlicedLines;
struct LinePlacement;
} // namespace ui

/// The layout of an editor's plain text: every line is equally tall, whatever script it holds, and a paragraph is laid
/// out only when it comes into sight, or between turns of the event loop; until then its height is estimated from its
/// length. A paragraph of more than a few thousand characters is broken a slice at a time (`ui::SlicedLines`), and only
/// its lines in sight are shaped, since Qt shapes the whole of a paragraph each time it breaks its lines. Its own
/// layout is never laid out: its lines, as they are painted, are also those that its hit tests, its caret, the caret's
/// moves by lines (`movedCaret`) and an input method read (`caretRect`), and what an input method composes in it is
/// shown in them as Qt shows it in any paragraph.
///
/// Lines break as the kit's `LineBreaker` breaks them: at words, and anywhere in a word that no line holds.
///
/// It keeps the line that the reader sees first where it is, by its character, as a scroll view keeps that of a long
/// text (`ui::HoldsTextPlace`, in the document's points): at a new width, and as the paragraphs above are laid out.
class PlainTextLayout final : public QAbstractTextDocumentLayout, public ui::HoldsTextPlace {
    Q_OBJECT

public:
    explicit PlainTextLayout(QTextDocument *document);

    void setLinePitch(int pitch);
    int linePitch() const { return m_pitch; }
    /// What of the document is in sight. Paragraphs above it that are laid out after an estimate keep what is in sight
    /// in place, through `shiftedAbove`, and those far below it that change are laid out later.
    void setView(qreal top, qreal height)
    {
        // Moved by the reader rather than by the layout, what is at the top is theirs to keep.
        if (!m_shifting && top != m_viewTop)
            m_keptAt.reset();
        m_viewTop = top;
        m_viewHeight = height;
    }
    /// Whether the paragraph is laid out a slice at a time, so that Qt's own moves of the caret, which read a
    /// paragraph's own layout, do not find its lines.
    bool isSliced(const QTextBlock &block) const;
    /// Where the caret at `position` is drawn, as Qt places it from a paragraph's lines: `composed` characters into
    /// what an input method composes there, if that is not nought. A long paragraph's lines up to it are broken first
    /// for about `budget`, and where they are not, it is the whole line that it is estimated to be on.
    QRectF caretRect(int position, int composed = 0, std::chrono::milliseconds budget = std::chrono::hours(1));
    /// Where a move of the caret from `position` takes it by the lines that are shown, where it starts in a paragraph
    /// laid out a slice at a time, or an Up or a Down takes it into one: none where Qt's own moves hold. Up and Down
    /// keep `x` across the line, which they set if it is below nought; Left and Right go as the line shows its
    /// characters.
    std::optional<int> movedCaret(int position, QTextCursor::MoveOperation move, qreal &x);
    /// Whether every paragraph has its lines at the present width.
    bool isComplete() const { return m_walk < 0; }

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    std::optional<int> holdPlaceAt(int y) override;
    std::optional<int> heldPlace() override;

Q_SIGNALS:
    /// Paragraphs wholly above the view's top changed their height by `delta` as they were laid out, or the text at
    /// the view's top moved by that much at a new width.
    void shiftedAbove(qreal delta);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    /// What the lines of every paragraph depend on.
    struct Settings {
        qreal width = 0;
        QFont font;
        QTextOption::WrapMode wrapMode = QTextOption::WrapAtWordBoundaryOrAnywhere;
        bool designMetrics = false;
        int pitch = 0;
        qreal margin = 0;

        bool operator==(const Settings &other) const = default;
        /// Whether a paragraph's lines break at the same places under both: at the same width, as long as the font
        /// and the wrapping are the same.
        bool breaksAs(const Settings &other) const
        {
            return font == other.font && wrapMode == other.wrapMode && designMetrics == other.designMetrics;
        }
    };
    struct LongParagraph;

    Settings currentSettings() const;
    bool hasWidth() const { return m_settings.width > 0; }
    /// As the kit lays out any paragraph: in the direction of its text.
    QTextOption textOption(QStringView paragraph) const;
    qreal blockTop(const QTextBlock &block) const;
    /// Holds the place of the line that the reader sees first, at the settings in force, as the text is laid out.
    void holdPlaceInView();
    /// How far the view must move for the line held to be where it was, once it is laid out anew; none if no line is
    /// held.
    std::optional<qreal> heldPlaceShift();
    int totalLines() const;
    QTextBlock blockAt(qreal y) const;
    /// The paragraph's lines at the present width, laid out or broken a slice at a time.
    void ensureLines(const QTextBlock &block);
    /// Returns whether its height changed, as `setLines` does.
    bool layOut(const QTextBlock &block);
    /// The lines of a paragraph too long to lay out at once, at the present settings.
    ui::SlicedLines &longLines(const QTextBlock &block);
    /// Those lines if they are broken at the present settings and for its present text.
    const ui::SlicedLines *longLinesIfAny(const QTextBlock &block) const;
    /// A line of a paragraph, as it is shown: from `start` in its shown text, `length` characters.
    struct ShownLine {
        int index = 0;
        int start = 0;
        int length = 0;
        bool isLast = true;
    };
    /// The line that holds the character at `offset` of the paragraph, however the paragraph is laid out.
    ShownLine lineHolding(const QTextBlock &block, int offset);
    qreal xOf(const QTextBlock &block, const ShownLine &line, int offset);
    /// The character of the line nearest `x`, which stays on the line where the line is not the paragraph's last.
    int offsetAt(const QTextBlock &block, const ShownLine &line, qreal x);
    /// Left and Right, by the order in which the line shows its characters, in a paragraph laid out a slice at a time.
    std::optional<int> movedAcross(const QTextBlock &block, int offset, bool right);
    /// Where the caret that Qt's editor gives the painting (`PaintContext::cursorPosition`) lies in the paragraph's
    /// shown text, or -1 if not there.
    static int caretIn(const QTextBlock &block, int cursorPosition);
    int cursorWidth() const;
    /// Where a long paragraph's lines are placed, as every other paragraph's are.
    ui::LinePlacement placementOf(const QTextBlock &block) const;
    int estimatedLines(const QTextBlock &block) const;
    bool setLines(const QTextBlock &block, int lines);
    /// From the top of a line to where its own layout places it, so that its baseline lies where Qt puts that of a
    /// line of a fixed height.
    qreal lineOffset(const QTextLine &line) const;
    void drawBlock(QPainter &painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip);
    void drawLongBlock(QPainter &painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip);
    /// Lays out the paragraphs from the one in sight, up to a few thousand characters, so that a small editor is
    /// measured exactly at once.
    void layOutSome(QTextBlock from);
    void walkOn(const QTextBlock &from);
    void layOutSlice();
    void reportSize();

    QTextDocument *m_document;
    Settings m_settings;
    int m_pitch = 0;
    /// The mean width of a character, from which paragraphs not yet laid out are estimated.
    qreal m_advance = 0;
    int m_generation = 0;
    /// Counts the changes of the font or the wrapping, which break every paragraph's lines anew at any width.
    int m_style = 0;
    int m_length = 0;
    int m_blockCount = 1;
    /// Where the next paragraph without its lines may lie, or -1 when all have theirs.
    int m_walk = -1;
    qreal m_viewTop = 0;
    qreal m_viewHeight = 0;
    qreal m_shift = 0;
    /// The character that starts the line held (`holdPlaceAt`), or -1.
    int m_heldCharacter = -1;
    /// Where the top of that line lay from the view's top, which a new width keeps, until the reader moves.
    std::optional<qreal> m_keptAt;
    bool m_shifting = false;
    QSizeF m_reportedSize;
    QTimer m_slices;
};
