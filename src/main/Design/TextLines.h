#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextLayout>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

// Qt sets each line by its tallest font, so a line grows and its baseline drops as soon as it holds Chinese or an
// emoji. These set every line by the interface font alone.

namespace ui {

int lineHeight(const QFont &font);
/// From the top of the line. Capitals are centred in it.
int baseline(const QFont &font);

/// The text cut with an ellipsis to fit `width`, as `QFontMetrics::elidedText` cuts it, but shaping only what a line
/// of that width can show: eliding shapes the whole text, which may be of any length.
QString elided(const QFontMetrics &metrics, const QString &text, int width);

/// Paints one line in the painter's font and pen, centred vertically in `box` and cut to its width.
void paintLine(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

/// A line of text shaped once, for what is painted again and again unchanged. It paints exactly what
/// `QPainter::drawText` would at the same baseline.
class ShapedLine {
public:
    ShapedLine() = default;
    ShapedLine(const QString &text, const QFont &font);

    /// As `QFontMetrics::horizontalAdvance` gives it.
    int width() const { return m_width; }
    /// In the painter's pen.
    void paint(QPainter &painter, QPointF baseline) const;

private:
    QList<QGlyphRun> m_runs;
    double m_ascent = 0;
    int m_width = 0;
};

/// A picture cut down to the part of it that anything was drawn on, which is all that a paint of it need copy.
struct TrimmedPicture {
    QPixmap picture;
    /// Where the part lay in the whole, in the whole's own points.
    QPoint offset;
};
/// `whole` is transparent but for what was drawn on it. It is kept whole at a pixel ratio that is not whole.
TrimmedPicture trimmed(const QPixmap &whole);

/// `paintLine` for a line that is painted often, such as a field's placeholder, which the caret's blinking repaints
/// twice a second: shaped again only when its words, font, width or language change.
class RepaintedLine {
public:
    void paint(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

private:
    QString m_text;
    QFont m_font;
    QString m_language;
    int m_width = -1;
    ShapedLine m_shaped;
    /// The line drawn once in `m_colour`: a copy costs less than drawing each glyph anew.
    QPixmap m_picture;
    QColor m_colour;
};

/// Sets how a paragraph of `text` is laid out, in every view that lays text out: it runs in the direction of its first
/// letter that has one, as the bidirectional algorithm finds it (left to right if it has none), so that a paragraph of
/// Arabic or Hebrew ends with its full stop on the left; and it starts at the left edge whichever way it runs, the
/// leading edge of an interface in Chinese or English.
void setParagraphDirection(QTextOption &option, QStringView text);
/// The direction alone, for a layout that places its lines itself.
Qt::LayoutDirection paragraphDirection(QStringView text);
/// A text of paragraphs, ended by line separators, laid out as one, whose base direction is its first paragraph's:
/// each paragraph that runs the other way is isolated in its own direction, so that it orders its characters as it
/// would on its own, its full stop at its own end. Returns the text as it is if no paragraph needs it, or if it holds
/// isolates of its own, which `withoutIsolates` could not tell from these.
QString withParagraphsIsolated(QString text);
/// The characters of a text so isolated, without the isolates.
QString withoutIsolates(QString text);

/// Whether the text shows its characters left to right in the order in which they come, wherever its lines are laid
/// out from: it holds no letter or digit of a script written right to left, whose direction, and that of the digits
/// after it, is settled over the whole paragraph, and no control that embeds, overrides or isolates a direction.
bool laysOutLeftToRight(QStringView text);

/// Where the characters of `layout` from `from` up to `to`, all on `line`, lie across it: the stretches of x that their
/// glyphs' advances cover, from the left. A line that runs one way shows them as one stretch; one that mixes directions
/// shows them in as many as there are runs of them that lie together, as Qt draws a selection.
QList<std::pair<qreal, qreal>> stretchesOf(const QTextLayout &layout, const QTextLine &line, int from, int to);

/// The narrowest width, no wider than `width`, at which wrapped text keeps the `lines` lines that it has at `width`:
/// its lines are then even, and the last is no lone word. `linesAt` lays the text out at a width and counts its lines.
int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt);

/// Breaks the lines of a layout that wraps at word boundaries, or anywhere in a word that no line holds, in time that
/// grows with the length of its text. Qt's own breaking measures the whole of such a word for each line that it starts,
/// before it breaks it anywhere, which for a word of a megabyte takes most of a minute. A line that starts such a run,
/// with no space or break opportunity for more than a few characters, is laid out first as if it could break anywhere:
/// if it ends within the run, that is where Qt would end it too, and otherwise it is laid out again as Qt would.
/// The text is not changed, so positions, selection and copying are those of the text as it came.
class LineBreaker {
public:
    /// For one pass of `beginLayout` to `endLayout`.
    explicit LineBreaker(QTextLayout &layout);
    /// For the layout of a document's paragraph, whose text is not its own: `text` is what it lays out.
    LineBreaker(QTextLayout &layout, QString text);

    /// Breaks the layout's newest line at `width`, as `line.setLineWidth(width)` does.
    void setLineWidth(QTextLine &line, qreal width);

private:
    /// Where the run without a break opportunity that holds `position` ends.
    qsizetype runEnd(qsizetype position);

    QTextLayout &m_layout;
    QString m_text;
    bool m_hasLongRuns;
    std::optional<QTextBoundaryFinder> m_opportunities;
    qsizetype m_nextOpportunity = -1;
    qsizetype m_nextSpace = -1;
};

/// More characters than a view lays out in one go: a text longer than this is broken a slice at a time.
constexpr qsizetype longestLaidOutAtOnce = 1 << 16;
/// The same for a paragraph of an editor, which is shorter because an editor lays a paragraph out again at each key
/// typed into it, where a label or an answer lays its text out once: a paragraph laid out whole must cost a key no
/// more than a few milliseconds.
constexpr qsizetype longestEditedAtOnce = 1 << 13;
/// How long a turn of the event loop breaks the lines of such a text for, in every view: a turn may also take in a
/// piece of a streamed text and paint it.
constexpr std::chrono::milliseconds sliceBudget(8);
/// How long the turn that first measures such a text at a width breaks its lines for: one window, enough to estimate
/// the rest by. The lines in sight are broken as they are painted, in the same turn, and the rest in the turns after.
constexpr std::chrono::milliseconds firstSliceBudget(1);

/// Where a view places the lines of a text that it slices, by one rule in every view: the top of the line at `index`
/// lies `pitch` times that many points below `origin`, rounded to a whole point, and its baseline `baseline` below its
/// top; a line lies `alignment` of the way across the room that it leaves (0 at the left edge, 1 at the right). A
/// selection covers `height` of the line from its top, and a point in the gap below belongs half to the line above it
/// and half to the one below.
struct LinePlacement {
    QPointF origin;
    qreal pitch = 0;
    qreal height = 0;
    qreal baseline = 0;
    qreal alignment = 0;
    /// Counts the line's leading into its ascent, as Qt places the lines of an editor, each as tall as the next.
    bool leadingInAscent = false;

    qreal topOf(int index) const { return origin.y() + std::round(index * pitch); }
};

/// The caret of an editor, drawn by the line that holds it.
struct SlicedCaret {
    qsizetype position = -1;
    int width = 1;
};

/// The lines of a long text at one width, broken a slice at a time, so that no turn of the event loop shapes more than
/// a few thousand of its characters: Qt shapes the whole of a layout's text each time it breaks its lines, which takes
/// most of a second for a megabyte. The text falls into pieces that always start a line, whatever comes before them:
/// its paragraphs, and within a run that has nowhere to break, a piece every few thousand characters. So the lines of
/// a piece can be broken before those above it: the lines in sight first (`lookAt`), then the rest from the start.
/// Each slice lays out a window of the text that starts where a line does and ends where a piece does, if one ends
/// near enough, and otherwise keeps its lines but the last, which the next window starts with. Only the lines in
/// sight are shaped to be painted.
class SlicedLines {
public:
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;

        bool operator==(const Line &) const = default;
    };

    /// Where pieces start: at paragraphs only, so that the lines are those of the paragraphs laid out whole, or in runs
    /// that have nowhere to break too, so that the lines in sight of any text can be broken before those above.
    enum class Pieces { paragraphs, paragraphsAndRuns };

    /// `text` ends its paragraphs with line separators or line feeds, and holds no carriage return.
    SlicedLines(QString text, QFont font, qreal width, Pieces pieces = Pieces::paragraphs);
    /// With the layout's own wrapping option, and formats that are cut to each slice and line.
    SlicedLines(QString text, QFont font, qreal width, QTextOption option, QList<QTextLayout::FormatRange> formats,
        Pieces pieces = Pieces::paragraphs);

    qreal width() const { return m_width; }
    /// Breaks further lines from the start for no longer than about `budget`, and for a window of the text at least
    /// if the budget is not nought. Returns whether all are broken.
    bool breakFor(std::chrono::milliseconds budget);
    bool isComplete() const;
    /// Those broken, and an estimate of the rest from their mean length. Lines are counted so: where the lines above
    /// one are not all broken, its index is an estimate too, and may change as they are.
    int estimatedLineCount() const { return m_lineCount; }
    /// The line at `index`, if it is broken.
    std::optional<Line> lineAt(int index) const;
    /// The index of the broken line that holds the character at `position`.
    std::optional<int> indexOf(qsizetype position) const;
    /// Breaks the lines from `first` up to `last` now, if they are not, for about `budget`: they are in sight.
    void lookAt(int first, int last, std::chrono::milliseconds budget);
    /// Breaks the line that holds the character at `position` now, if it is not, for about `budget`: it is to be
    /// kept in sight. Returns its index, or where it is not broken in that time, as in a paragraph of words far from
    /// its start, an estimate from the lines above.
    int reach(qsizetype position, std::chrono::milliseconds budget);
    /// The lines that reach into `area`, placed so, from the first up to the one after the last: all if it is null.
    std::pair<int, int> linesIn(const QRectF &area, const LinePlacement &placement) const;
    /// Paints the lines that reach into `area`, in the painter's pen, breaking those that are not broken first, for
    /// about a slice, whatever lies above them: they are in sight. `marks` are formats of the text's characters, such
    /// as a selection's, which each line shows of its own.
    void paint(QPainter &painter, const LinePlacement &placement, const QRectF &area,
        const QList<QTextLayout::FormatRange> &marks = {}, SlicedCaret caret = {});
    /// The rectangles that cover the characters from `start` up to `end`, of the lines that reach into `area` (of all
    /// lines if it is null): one a line, or one for each stretch of them on a line that mixes directions.
    QList<QRectF> rects(qsizetype start, qsizetype end, const LinePlacement &placement, const QRectF &area = {});
    /// The character nearest the point, the hit test of every view that slices a text: on the first line above it, and
    /// on the last below. The line under the point is broken first if it is not, with those above it that it can only
    /// be broken after, and no further: a drag may end where nothing was broken yet.
    qsizetype positionAt(QPointF point, const LinePlacement &placement);
    /// Where `paint` draws the caret at `position`, on the line that holds it, which is broken first if it is not, for
    /// about `budget`. Where it is not broken in that time, the whole of the line that it is estimated to be on.
    QRectF caretRect(qsizetype position, const LinePlacement &placement, int width = 1,
        std::chrono::milliseconds budget = std::chrono::hours(1));
    /// The character nearest `x` on the line at `index`, as a hit test finds it, if that line is broken.
    std::optional<qsizetype> positionOnLine(int index, qreal x, qreal alignment = 0)
    {
        return positionAt(index, x, alignment);
    }
    /// A layout of a broken line, shaped and placed at the origin. The most recent few hundred are kept, so it lasts
    /// until the next call.
    QTextLayout &shaped(const Line &line);
    /// The lines broken from the start, as far as `breakFor` has gone, and one of them shaped.
    const std::vector<Line> &lines() const { return m_spans.front().lines; }
    QTextLayout &shaped(int index) { return shaped(lines().at(size_t(index))); }

    /// Gives the text a new end, or a change anywhere, as an editor's typing makes. The lines that end well before the
    /// first character or format that changed are kept, and those of the pieces before it.
    void grow(QString text, QList<QTextLayout::FormatRange> formats = {});

private:
    /// Lines broken from a piece's start up to `next`.
    struct Span {
        qsizetype start = 0;
        qsizetype next = 0;
        std::vector<Line> lines;
        int firstIndex = 0;
    };

    /// `lookAt`, but where `farBeyondBroken` is false, leaving to `breakFor` the lines that can be broken only from
    /// the lines above them and lie more than a slice beyond those.
    void breakInSight(int first, int last, std::chrono::milliseconds budget, bool farBeyondBroken);
    /// The character nearest `x` on the line at `index`, if it is broken.
    std::optional<qsizetype> positionAt(int index, qreal x, qreal alignment);
    /// Where the line's own layout is drawn, placed so.
    QPointF originOf(int index, const QTextLine &line, const LinePlacement &placement) const;
    /// The characters from `start`, `length` of them, with line separators for their paragraphs' ends.
    QString laidOut(qsizetype start, qsizetype length) const;
    /// The formats of the characters from `start`, `length` of them, from there.
    QList<QTextLayout::FormatRange> formatsIn(qsizetype start, qsizetype length) const;
    bool startsPiece(qsizetype position) const;
    /// Whether a piece of a run that has nowhere to break starts there.
    bool startsPieceOfRun(qsizetype position) const;
    /// The first start of a piece of such a run from `from` up to `to`, or -1.
    qsizetype firstPieceOfRun(qsizetype from, qsizetype to) const;
    /// The last start of a piece from `from` down to `to`, or -1.
    qsizetype lastPieceStart(qsizetype from, qsizetype to) const;
    /// Where the span's lines end: the next span's start, or the text's end.
    qsizetype stopOf(size_t span) const;
    /// Lays out the span's next window, and joins it to the span after once it reaches it.
    void breakWindow(size_t span);
    /// Counts the lines anew, estimating those between spans.
    void count();
    int estimatedLinesIn(qsizetype characters) const;

    QString m_text;
    QFont m_font;
    qreal m_width;
    QTextOption m_option;
    QList<QTextLayout::FormatRange> m_formats;
    Pieces m_pieces;
    std::vector<Span> m_spans; // by start, the first from the text's start
    qsizetype m_brokenCharacters = 0;
    qsizetype m_brokenLines = 0;
    int m_lineCount = 1;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> m_shaped; // by the line's start
};

/// The lines of one long text at the last two widths that it was measured at, in every view that slices a text: one
/// measured at one width and laid out at another, or resized back, breaks neither again.
class SlicedWidths {
public:
    /// The lines at `width`: those kept, or else made by `make` and broken for a first slice, enough to estimate the
    /// rest by. The lines in sight are broken as they are painted, in the same turn, and the rest in the turns after.
    SlicedLines &at(qreal width, const std::function<SlicedLines()> &make);
    SlicedLines *find(qreal width);
    /// The lines at `width`, if they are kept, leaving which was measured last as it is.
    const SlicedLines *find(qreal width) const;
    bool isEmpty() const { return m_widths.empty(); }
    /// Gives the text a new end at every width, as `SlicedLines::grow` does.
    void grow(const QString &text, const QList<QTextLayout::FormatRange> &formats = {});
    void clear() { m_widths.clear(); }

private:
    std::vector<std::unique_ptr<SlicedLines>> m_widths; // the latest last
};

/// Whether the text holds the character, looked for many characters at a time: Qt's own search takes a few
/// instructions for each, which for ten megabytes is a good part of a frame.
bool holdsCharacter(QStringView text, QChar character);
/// Replaces each `from` in the text by `to`, many characters at a time, as `holdsCharacter` looks. A text that holds
/// none is left shared.
void replaceCharacters(QString &text, QChar from, QChar to);

/// Lays out all of the layout's lines at `width`, each placed `pitch` below the one before, with `baseline` the
/// first's. Returns the number of lines.
int breakAllLines(QTextLayout &layout, qreal width, qreal baseline = 0, qreal pitch = 0);

} // namespace ui
