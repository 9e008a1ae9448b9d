#include "Design/Engine/Label.h"

#include "Core/TextRules.h"
#include "Design/EditMenu.h"
#include "Design/Engine/Accessibility.h"
#include "Design/Engine/Presentation.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/TextLines.h"
#include "Platform/Clipboard.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextBoundaryFinder>

#include <cmath>
#include <list>

namespace ui {
namespace {

/// Chinese fills the whole height of its line, so wrapped lines need this much more between them.
constexpr double chineseLeadingPerSize = 0.2;
/// Text gives way in a tight row until about this many letters are left.
constexpr int narrowestInLetters = 2;
/// More characters than any line shows, however wide the window.
constexpr int longestLine = 4096;
/// The natural width of a text that holds such a line, or that many characters.
constexpr int beyondAnyWindow = 1 << 20;
/// How wide all the lines that one pass of a layout breaks may be together.
constexpr double widestPass = 1 << 22;
/// The pictures of labels' lines take up to this many bytes together, those painted longest ago giving way first:
/// about two screens of cards at a pixel ratio of two.
constexpr qint64 picturesBudget = qint64{12} << 20;
/// A larger picture, a long text's, is not kept: it is mostly painted a part at a time.
constexpr qint64 largestPicture = qint64{1} << 20;
constexpr int mostPicturedLines = 8;
/// The latest pictures drawn are also kept by what they show, this many, for other labels that show the same: the
/// kinds, statuses and dates of a list's cards repeat from row to row.
constexpr size_t sharedPicturesKept = 64;
/// A picture larger than this is not offered to other labels.
constexpr qint64 largestSharedPicture = qint64{64} << 10;

/// Whether a text holds a line longer than any window is wide, or more characters than a window shows at once. Such a
/// text takes all the width that it is offered rather than be shaped whole once more to learn its own.
bool isBeyondAnyWindow(const QString &text)
{
    if (text.size() > longestLaidOutAtOnce)
        return true;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = text.indexOf(QChar::LineSeparator, start);
        if ((end < 0 ? text.size() : end) - start > longestLine)
            return true;
        start = end < 0 ? text.size() : end + 1;
    }
    return false;
}

QString withoutCarriageReturns(QString text)
{
    // Looking for one character is quicker than for two, and most texts have no carriage return.
    if (holdsCharacter(text, u'\r'))
        text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

QString withLineSeparators(QString text)
{
    text = withoutCarriageReturns(std::move(text));
    replaceCharacters(text, u'\n', QChar::LineSeparator);
    return text;
}

bool hasHelp(const Element *element)
{
    while (element && element->semantics().help.isEmpty())
        element = element->parentElement();
    return element != nullptr;
}

constexpr QChar ellipsis(0x2026);

/// Below the first script that runs right to left, no character does, nor is any Chinese.
constexpr char16_t firstRightToLeft = 0x0590;

/// What a label needs to know of its text as a whole.
struct Reading {
    bool holdsChinese = false;
    bool runsLeftToRight = true;

    /// Reads `text` too, which follows what was read.
    void read(QStringView text)
    {
        // Most text lies below the first script that runs right to left, and is passed over a block at a time.
        constexpr qsizetype block = 64;
        const char16_t *const characters = text.utf16();
        qsizetype at = 0;
        while (at < text.size() && (!holdsChinese || runsLeftToRight)) {
            const qsizetype end = std::min(text.size(), at + block);
            bool belowAll = true;
            for (qsizetype index = at; index < end; ++index)
                belowAll &= characters[index] < firstRightToLeft;
            for (qsizetype index = at; !belowAll && index < end; ++index)
                readCharacter(QChar(characters[index]));
            at = end;
        }
    }

private:
    void readCharacter(QChar character)
    {
        if (character.unicode() < firstRightToLeft)
            return;
        if (character.script() == QChar::Script_Han)
            holdsChinese = true;
        const QChar::Direction direction = character.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE
            || direction == QChar::DirRLO || direction == QChar::DirRLI)
            runsLeftToRight = false;
    }
};

/// What a digit lacks, on each side, of the width of the widest.
double digitPadding(QChar character, const QFontMetricsF &metrics, double widest)
{
    return character.isDigit() ? (widest - metrics.horizontalAdvance(character)) / 2 : 0;
}

double widestDigit(const QFontMetricsF &metrics)
{
    return std::max(metrics.horizontalAdvance(u'0'), metrics.horizontalAdvance(u'4'));
}

double digitPadding(QChar character, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return digitPadding(character, metrics, widestDigit(metrics));
}

/// The room after each character that makes all digits equally wide, so that a running clock stands still. Qt can only
/// add room after a character, so the one before a digit supplies its leading padding; the last character supplies the
/// first one's, and the line is then shifted by that.
QList<double> digitRooms(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double widest = widestDigit(metrics);
    QList<double> padding(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        padding[i] = digitPadding(text[i], metrics, widest);
    QList<double> rooms(text.size(), 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            rooms[i] = padding[i] + padding[(i + 1) % text.size()];
    }
    return rooms;
}

/// Spaces the characters by their rooms, a format for each.
QList<QTextLayout::FormatRange> evenDigits(const QList<double> &rooms)
{
    QList<QTextLayout::FormatRange> ranges;
    for (int i = 0; i < rooms.size(); ++i) {
        if (rooms[i] == 0)
            continue;
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(rooms[i]);
        ranges.append({i, 1, format});
    }
    return ranges;
}

/// Whether the glyphs of a text with even digits can be placed from one shaping of it: a line of characters that each
/// make a glyph of their own, in their order.
bool mayPlaceDigits(const QString &text, bool runsLeftToRight)
{
    // Qt leaves the spaces that end a line out of its width.
    if (text.isEmpty() || !runsLeftToRight || text.back().isSpace())
        return false;
    return std::ranges::none_of(text, [](QChar character) {
        return character.isSurrogate() || character == QChar::LineSeparator || character.isMark()
            || character.category() == QChar::Other_Format;
    });
}

/// Where a line of a layout lies and what it holds, which with the text, the font and the colour is all that its glyphs
/// depend on.
struct LinePlace {
    int start = 0;
    int length = 0;
    QPointF position;
    double width = 0;

    explicit LinePlace(const QTextLine &line)
        : start(line.textStart()), length(line.textLength()), position(line.position()), width(line.naturalTextWidth())
    {}
    bool operator==(const LinePlace &) const = default;
};

QList<LinePlace> placesOf(const QTextLayout &layout)
{
    QList<LinePlace> places;
    places.reserve(layout.lineCount());
    for (int i = 0; i < layout.lineCount(); ++i)
        places.append(LinePlace(layout.lineAt(i)));
    return places;
}

bool liesAt(const QTextLayout &layout, const QList<LinePlace> &places)
{
    if (layout.lineCount() != places.size())
        return false;
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (!(LinePlace(layout.lineAt(i)) == places[i]))
            return false;
    }
    return true;
}

/// The labels whose lines have a picture, the one painted latest first, and the bytes that the pictures take.
struct KeptPictures {
    std::list<Label *> recent;
    qint64 bytes = 0;
};

KeptPictures &keptPictures()
{
    static KeptPictures kept;
    return kept;
}

/// Whether nothing hides the widget: a view is laid out before it is shown, and is shown unless it was hidden.
bool mayBeShown(const QWidget *widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return true;
}

/// The hints that an element's paint draws its content with.
constexpr QPainter::RenderHints contentHints =
    QPainter::TextAntialiasing | QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

/// What a drawing thread needs to draw the picture of a label's lines, all of it its own.
struct LinesToDraw {
    QString text;
    TextStyle style;
    QTextOption option;
    QList<LinePlace> lines;
    QRect area;
    double ratio = 1;
    QColor ink;
    QPainter::RenderHints hints;
};

/// Lays the text out again, in a font of the calling thread's own, into the lines it was broken into, and draws them
/// as the label's paint would. A null picture where the lines do not come out as they were.
QImage drawnLines(const LinesToDraw &what)
{
    const QFont font = what.style.fontForThisThread();
    QTextLayout layout(what.text, font);
    layout.setTextOption(what.option);
    if (what.style.monospacedDigits)
        layout.setFormats(evenDigits(digitRooms(what.text, font)));
    layout.beginLayout();
    for (const LinePlace &place : what.lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Just wider than the line: any more of the text makes it wider still.
        line.setLineWidth(place.width + 1.0 / 64);
        line.setPosition(place.position);
    }
    layout.endLayout();
    if (!liesAt(layout, what.lines))
        return {};
    QImage image(what.area.size() * what.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(what.ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(what.hints);
    painter.setPen(what.ink);
    layout.draw(&painter, -what.area.topLeft());
    painter.end();
    return image;
}

} // namespace

/// The lines drawn once in their colour, with what they were drawn from.
struct Label::Picture {
    QPixmap pixels;
    /// Where the picture's top left lies from the text's origin, in whole points.
    QPoint offset;
    /// Its size in points.
    QSize size;
    QString text;
    QFont font;
    QRgba64 ink;
    double ratio = 1;
    QList<LinePlace> lines;
    /// What else the glyphs were drawn with: the digits' spacing, the lines' alignment and direction (which place the
    /// glyphs within a line) and the painter's hints.
    bool evenDigits = false;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPainter::RenderHints hints;
    qint64 bytes = 0;
    std::list<Label *>::iterator recent;

    bool shows(const QTextLayout &layout, QRgba64 colour, double pixelRatio) const
    {
        return ink == colour && ratio == pixelRatio && text == layout.text() && font == layout.font()
            && liesAt(layout, lines);
    }
    bool showsAs(const Picture &other) const
    {
        return ink == other.ink && ratio == other.ratio && evenDigits == other.evenDigits
            && alignment == other.alignment && direction == other.direction && hints == other.hints
            && text == other.text && font == other.font && lines == other.lines;
    }
};

struct Label::PictureAhead {
    std::unique_ptr<Picture> picture;
    DrawingAhead drawing;
};

std::list<Label::Picture> &Label::sharedPictures()
{
    // Never destroyed: a label may outlive any static of ours.
    static auto *shared = new std::list<Picture>;
    return *shared;
}

Label::Label(Element *parent) : Element(parent)
{
    semantics().role = Role::Text;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_sliced.next.setSingleShot(true);
    m_sliced.next.callOnTimeout(this, [this] { breakNextSlice(); });
}

Label::~Label()
{
    dropPicture();
}

void Label::arrange(QRect bounds)
{
    m_ahead.reset();
    // Only what lies within the window is drawn ahead: a long column's labels below it may never be painted.
    if (bounds.isEmpty() || isSliced() || m_anchor != m_cursor || !m_runsLeftToRight || !mayBeShown(this)
        || !QRect(mapTo(window(), bounds.topLeft()), bounds.size()).intersects(window()->rect()))
        return;
    wrap(bounds.width());
    drawPictureAhead();
}

void Label::setText(const QString &text)
{
    // The same words again, as a row handed its item anew is given them, keep the lines that they were broken into.
    if (text == m_text)
        return;
    if (!text.startsWith(m_text))
        m_anchor = m_cursor = 0, m_heldCharacter = -1;
    m_text = text;
    shorten(true);
    reset();
    announceName(*this);
}

void Label::textStyleChanged()
{
    m_resolved = textStyle();
    // The next breaking shapes the text anew, in the new font.
    endPass();
    dropPicture();
    m_ahead.reset();
    m_layout.setFont(m_resolved.font());
    // The digits are spaced anew for the new font, or no longer.
    m_layout.setText({});
    if (m_resolved.selectable) {
        setFocusPolicy(Qt::ClickFocus);
        setCursor(Qt::IBeamCursor);
    }
    shorten(false);
    reset();
}

void Label::shorten(bool sameStyle)
{
    // Text cut to a few lines shows only what they hold, so no more than that is shaped, whatever its length.
    std::optional<int> limit = m_resolved.characterLimit;
    if (const int lines = m_resolved.lineLimit.value_or(0); lines > 0)
        limit = std::min(limit.value_or(lines * longestLine), lines * longestLine);
    // A new style keeps the text, which need not be read again.
    QString shown = withinLimit(m_text, limit);
    const bool isNew = !shown.isSharedWith(m_shown);
    if (isNew) {
        // What a text gains at its end is all that needs reading.
        const qsizetype known = sameStyle && shown.startsWith(m_shown) ? m_shown.size() : 0;
        Reading reading;
        if (known > 0)
            reading = {.holdsChinese = m_holdsChinese, .runsLeftToRight = m_runsLeftToRight};
        reading.read(QStringView(shown).sliced(known));
        m_shown = std::move(shown);
        m_holdsChinese = reading.holdsChinese;
        m_runsLeftToRight = reading.runsLeftToRight;
    }
    const bool sliced = m_shown.size() > longestLaidOutAtOnce && m_resolved.lineLimit.value_or(0) == 0
        && !m_resolved.monospacedDigits && m_runsLeftToRight;
    if (!sliced) {
        m_sliced.text.clear();
    } else if (isNew || m_sliced.text.isEmpty()) {
        // The lines keep their line feeds, so that a long text is not copied whole to be shown: a copy of ten
        // megabytes takes more than a frame, most of it in the memory's first touch.
        QString text = withoutCarriageReturns(m_shown);
        // A text that only grew at its end, as a streamed one does, keeps the lines of what stays as it was.
        if (sameStyle && isNew && !m_sliced.text.isEmpty() && text.startsWith(m_sliced.text)) {
            m_sliced.text = std::move(text);
            m_sliced.widths.grow(m_sliced.text);
            if (!m_sliced.widths.isEmpty())
                m_sliced.next.start();
            return;
        }
        m_sliced.text = std::move(text);
    }
    m_sliced.widths.clear();
    m_sliced.next.stop();
}

SlicedLines &Label::slicedAt(int width)
{
    SlicedLines &lines = m_sliced.widths.at(width,
        [&] { return SlicedLines(m_sliced.text, m_layout.font(), width, SlicedLines::Pieces::paragraphsAndRuns); });
    // Slicing stops while the label has no width, and goes on once it is laid out again.
    if (!lines.isComplete() && !m_sliced.next.isActive())
        m_sliced.next.start();
    return lines;
}

// The height follows each slice, and the lines that come into sight are painted. What is in sight stays where it is
// while the lines above it are measured.
void Label::breakNextSlice()
{
    if (!isSliced() || contentRect().width() <= 0)
        return;
    SlicedLines &lines = slicedAt(contentRect().width());
    ScrollArea::keepInSight(*this, [&] {
        if (!lines.breakFor(sliceBudget))
            m_sliced.next.start();
        m_wrappedWidth = -1;
    });
    invalidate();
    update();
}

std::optional<int> Label::holdPlaceAt(int y)
{
    m_heldCharacter = -1;
    const int width = contentRect().width();
    if (width <= 0)
        return std::nullopt;
    wrap(width);
    const double pitch = linePitch();
    int index = std::max(0, int((y - textOrigin().y()) / pitch));
    if (isSliced()) {
        const std::optional<SlicedLines::Line> line = slicedAt(width).lineAt(index);
        if (!line)
            return std::nullopt;
        m_heldCharacter = line->start;
    } else {
        if (m_layout.lineCount() == 0)
            return std::nullopt;
        index = std::min(index, m_layout.lineCount() - 1);
        m_heldCharacter = m_layout.lineAt(index).textStart();
    }
    return int(std::round(textOrigin().y() + std::round(index * pitch)));
}

std::optional<int> Label::heldPlace()
{
    const int width = contentRect().width();
    if (m_heldCharacter < 0 || width <= 0)
        return std::nullopt;
    wrap(width);
    std::optional<int> index;
    if (isSliced()) {
        index = slicedAt(width).reach(m_heldCharacter, sliceBudget);
    } else if (const QTextLine line = m_layout.lineForTextPosition(int(m_heldCharacter)); line.isValid()) {
        index = line.lineNumber();
    }
    if (!index)
        return std::nullopt;
    return int(std::round(textOrigin().y() + std::round(*index * linePitch())));
}

void Label::reset()
{
    dropPicture();
    m_ahead.reset();
    m_wrappedWidth = -1;
    m_brokenWidth = -1;
    invalidate();
    update();
}

double Label::linePitch() const
{
    const double leading = m_holdsChinese ? std::round(m_layout.font().pixelSize() * chineseLeadingPerSize) : 0;
    return lineHeight(m_layout.font()) + std::max(leading, m_resolved.lineSpacing.value_or(0));
}

void Label::endPass()
{
    if (std::exchange(m_inPass, false))
        m_layout.endLayout();
}

bool Label::breakLines(const QString &text, int width, int limit, LastLine last)
{
    if (m_layout.text() != text) {
        endPass();
        m_layout.setText(text);
        m_layout.clearFormats();
        // A text with no letter that runs right to left runs left to right, and needs no reading.
        QTextOption option = m_layout.textOption();
        option.setTextDirection(m_runsLeftToRight ? Qt::LeftToRight : paragraphDirection(text));
        m_layout.setTextOption(option);
        if (m_resolved.monospacedDigits) {
            const QList<double> rooms = digitRooms(text, m_layout.font());
            m_placesDigits = mayPlaceDigits(text, m_runsLeftToRight)
                && std::ranges::any_of(rooms, [](double room) { return room != 0; });
            if (!m_placesDigits)
                m_layout.setFormats(evenDigits(rooms));
        } else {
            m_placesDigits = false;
        }
    }
    LineBreaker breaker(m_layout);
    // Qt shapes the whole text at each `beginLayout` and keeps its glyphs until the next, so the same text is broken
    // again in the pass that shaped it, its lines cleared: a label measured at its natural width and then given a
    // narrower one is shaped once. Qt adds up the width of all the lines that a pass breaks, in a number that
    // overflows near 8 million pixels, so a long text broken again many times starts a new pass.
    if (m_inPass && m_layout.maximumWidth() < widestPass) {
        m_layout.clearLayout();
    } else {
        endPass();
        m_layout.beginLayout();
        m_inPass = true;
        shapings.fetch_add(1, std::memory_order_relaxed);
    }
    while (limit == 0 || m_layout.lineCount() < limit) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        breaker.setLineWidth(
            line, last != LastLine::holdsItsParagraph || m_layout.lineCount() != limit ? width : unbounded);
    }
    const int count = m_layout.lineCount();
    bool leftOver = false;
    if (count > 0 && count == limit) {
        QTextLine line = m_layout.lineAt(count - 1);
        leftOver = line.textStart() + line.textLength() < text.size();
        // Laying the same line out again reuses the shaping of this pass, which the next pass would have to repeat.
        if (leftOver && last == LastLine::isMeasuredForCutting)
            line.setLineWidth(unbounded);
    }
    if (m_placesDigits && (leftOver || !placeDigits(width))) {
        spaceDigits();
        return breakLines(text, width, limit, last);
    }
    return leftOver;
}

bool Label::placeDigits(int width)
{
    const QString text = m_layout.text();
    if (m_layout.lineCount() != 1)
        return false;
    const QTextLine line = m_layout.lineAt(0);
    if (line.textStart() != 0 || line.textLength() != text.size())
        return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    // One glyph for each character, all in one font: the glyphs stand in the characters' order.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size())
        return false;
    QGlyphRun glyphs = runs[0];
    const QRawFont font = glyphs.rawFont();
    QList<quint32> indexes = glyphs.glyphIndexes();
    QList<QPointF> positions = glyphs.positions();
    const auto size = int(text.size());
    const QList<double> rooms = digitRooms(text, m_layout.font());
    QList<qint64> room(size, 0);
    for (int i = 0; i < size; ++i)
        room[i] = qint64(rooms[i] * 64);
    // Spaced, each character with room after it was shaped alone, with no neighbours to choose its form (as a colon
    // between digits may be raised) or to kern it; a character before one ended a text of its own, unkerned. The room
    // after each is what its format gave, in Qt's fixed point.
    for (int i = 0; i < size; ++i) {
        quint32 own = 0;
        int count = 1;
        if (!font.glyphIndexesForChars(text.constData() + i, 1, &own, &count) || count != 1)
            return false;
        // A room too small for Qt's fixed point still makes a text of its own.
        const bool startsText = rooms[i] != 0 || i == 0 || rooms[i - 1] != 0;
        const bool endsText = rooms[i] != 0 || i + 1 == size || rooms[i + 1] != 0;
        if (startsText && endsText)
            indexes[i] = own;
        else if ((startsText || endsText) && indexes[i] != own)
            return false;
    }
    QList<QPointF> ownAdvances(size);
    font.advancesForGlyphIndexes(indexes.constData(), ownAdvances.data(), size, QRawFont::UseDesignMetrics);
    const auto fixed = [](double value) { return qint64(std::llround(value * 64)); };
    const QPointF start = positions[0];
    qint64 x = 0;
    for (int i = 0; i < size; ++i) {
        const bool alone = rooms[i] != 0 || i + 1 == size || rooms[i + 1] != 0;
        const qint64 advance =
            alone ? fixed(ownAdvances[i].x()) : fixed(positions[i + 1].x()) - fixed(positions[i].x());
        positions[i] = QPointF(x / 64.0, positions[i].y() - start.y() + line.ascent());
        x += advance + room[i];
    }
    m_placedWidth = x / 64.0;
    if (width != unbounded && x > qint64(width) * 64)
        return false;
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    m_placedGlyphs = std::move(glyphs);
    digitsPlaced.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void Label::spaceDigits()
{
    endPass();
    m_placesDigits = false;
    m_placedGlyphs = {};
    m_layout.setFormats(evenDigits(digitRooms(m_layout.text(), m_layout.font())));
}

double Label::lineWidth(const QTextLine &line) const
{
    return m_placesDigits ? m_placedWidth : line.naturalTextWidth();
}

void Label::drawLines(
    QPainter &painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections, const QRectF &clip)
{
    if (m_placesDigits && selections.isEmpty()) {
        const QTextLine line = m_layout.lineAt(0);
        painter.drawGlyphRun(origin + QPointF(line.x(), line.y()), m_placedGlyphs);
        return;
    }
    m_layout.draw(&painter, origin, selections, clip);
}

QString Label::cutLastLine(const QString &text, int width)
{
    const QTextLine last = m_layout.lineAt(m_layout.lineCount() - 1);
    const int start = last.textStart();
    QString rest = text.mid(start);
    const bool endsTheText = !rest.contains(QChar::LineSeparator);
    if (m_resolved.elidesMiddle || !endsTheText || !m_runsLeftToRight) {
        const Qt::TextElideMode mode = m_resolved.elidesMiddle ? Qt::ElideMiddle : Qt::ElideRight;
        return QFontMetricsF(m_layout.font()).elidedText(rest.replace(QChar::LineSeparator, u' '), mode, width);
    }
    // The line holds the rest of the text, already shaped: keep what fits before the ellipsis.
    const double room = width - QFontMetricsF(m_layout.font()).horizontalAdvance(ellipsis);
    const double left = last.cursorToX(start);
    int end = last.xToCursor(left + room, QTextLine::CursorBetweenCharacters);
    while (end > start && last.cursorToX(end) - left > room)
        end = m_layout.previousCursorPosition(end);
    return text.mid(start, end - start) + ellipsis;
}

void Label::balance(const QString &text, int width)
{
    const int even = balancedWidth(width, m_layout.lineCount(), [&](int narrower) {
        breakLines(text, narrower, 0, LastLine::wraps);
        return m_layout.lineCount();
    });
    breakLines(text, even, 0, LastLine::wraps);
}

void Label::wrap(int width)
{
    if (std::exchange(m_wrappedWidth, width) == width)
        return;

    if (isSliced()) {
        if (width == unbounded) {
            m_naturalWidth = beyondAnyWindow;
        } else {
            const int lines = std::max(1, slicedAt(width).estimatedLineCount());
            m_textHeight = qRound((lines - 1) * linePitch()) + lineHeight(m_layout.font());
        }
        return;
    }
    const int limit = m_resolved.lineLimit.value_or(0);
    // Each paragraph runs in its own direction: those that run the other way from the first are isolated.
    const QString separated = withLineSeparators(m_shown);
    const QString text = m_runsLeftToRight ? separated : withParagraphsIsolated(separated);
    m_isolatesParagraphs = !text.isSharedWith(separated);
    const double shift = fractions(m_resolved.alignment.value_or(Align::Leading)).x();
    // Such a text is broken only at the width that it gets.
    if (width == unbounded && isBeyondAnyWindow(text)) {
        m_naturalWidth = beyondAnyWindow;
        return;
    }
    // Each new breaking shapes the text again. Lines that were whole at their natural width stand as they are in any
    // width that holds them, so most labels, measured first at that width, are shaped once.
    const bool standsAsBroken = m_brokenWidth == width
        || (m_brokenWidth == unbounded && !m_truncated && m_naturalWidth <= width && m_runsLeftToRight
            && (shift != 0.5 || m_layout.lineCount() == 1));
    if (!standsAsBroken) {
        m_brokenWidth = width;
        m_truncated = breakLines(text, width, limit, LastLine::isMeasuredForCutting);
        if (m_truncated) {
            const int start = m_layout.lineAt(m_layout.lineCount() - 1).textStart();
            breakLines(text.left(start) + cutLastLine(text, width), width, limit, LastLine::holdsItsParagraph);
        }
        if (shift == 0.5 && !m_truncated && m_layout.lineCount() > 1 && width != unbounded)
            balance(text, width);
    }
    const double indent = m_resolved.monospacedDigits && !text.isEmpty() ? digitPadding(text[0], m_layout.font()) : 0;
    double widest = 0;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        QTextLine line = m_layout.lineAt(i);
        const double x = indent + std::max(0.0, width - lineWidth(line)) * shift;
        line.setPosition({x, std::round(i * linePitch()) + baseline(m_layout.font()) - line.ascent()});
        widest = std::max(widest, lineWidth(line));
    }
    m_textHeight = qRound((m_layout.lineCount() - 1) * linePitch()) + lineHeight(m_layout.font());
    if (width == unbounded)
        m_naturalWidth = static_cast<int>(std::ceil(widest));
}

Extent Label::measureWidth()
{
    wrap(unbounded);
    return {std::min(m_naturalWidth, narrowestInLetters * m_layout.font().pixelSize()), m_naturalWidth, m_naturalWidth};
}

Extent Label::measureHeight(int width)
{
    wrap(width);
    return Extent::fixed(m_textHeight);
}

QPointF Label::textOrigin() const
{
    // Squeezed text keeps its middle line in place, or its first one if there are several.
    const int spare = contentRect().height() - m_textHeight;
    return contentRect().topLeft() + QPoint(0, m_layout.lineCount() == 1 ? spare / 2 : 0);
}

void Label::paintEvent(QPaintEvent *event)
{
    const QRegion &region = event->region();
    const QRect text = contentRect();
    m_paintsWhole =
        region.boundingRect().contains(text) && (region.rectCount() == 1 || (QRegion(text) - region).isEmpty());
    Element::paintEvent(event);
}

void Label::dropPicture()
{
    if (!m_picture)
        return;
    KeptPictures &kept = keptPictures();
    kept.bytes -= m_picture->bytes;
    kept.recent.erase(m_picture->recent);
    m_picture.reset();
}

std::unique_ptr<Label::Picture> Label::describePicture(QRgba64 ink, double ratio, QPainter::RenderHints hints) const
{
    QRectF extent;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        extent |= QRectF(line.x(), line.y(), lineWidth(line), line.height());
    }
    // As far as a glyph may reach past its line's box.
    const int reach = 4 + m_layout.font().pixelSize() / 4;
    const QRect area = extent.toAlignedRect().adjusted(-reach, -reach, reach, reach);
    const qint64 bytes = qint64{area.width()} * area.height() * qRound(ratio * ratio) * 4;
    if (bytes > largestPicture)
        return nullptr;
    return std::make_unique<Picture>(Picture{.offset = area.topLeft(),
        .size = area.size(),
        .text = m_layout.text(),
        .font = m_layout.font(),
        .ink = ink,
        .ratio = ratio,
        .lines = placesOf(m_layout),
        .evenDigits = m_resolved.monospacedDigits,
        .alignment = m_layout.textOption().alignment(),
        .direction = m_layout.textOption().textDirection(),
        .hints = hints,
        .bytes = bytes});
}

// The glyphs of a label's first paint are loaded, hinted and drawn by a drawing thread while the main thread lays out
// and paints the rest, each thread with faces of its own, from the same font files and settings. The paint takes the
// picture if it shows the lines as they are then, waiting for it if it is being drawn, and otherwise draws them itself.
void Label::drawPictureAhead()
{
    const double ratio = devicePixelRatioF();
    const int lines = m_layout.lineCount();
    if (m_placesDigits || lines == 0 || lines > mostPicturedLines || ratio < 1 || ratio != std::round(ratio)
        || m_layout.textOption().textDirection() == Qt::RightToLeft || m_textHeight > window()->height())
        return;
    const QColor ink = foreground();
    if (m_picture && m_picture->shows(m_layout, ink.rgba64(), ratio))
        return;
    std::unique_ptr<Picture> picture = describePicture(ink.rgba64(), ratio, contentHints);
    if (!picture
        || std::ranges::any_of(sharedPictures(), [&](const Picture &other) { return other.showsAs(*picture); }))
        return;
    LinesToDraw what{.text = picture->text,
        .style = m_resolved,
        .option = m_layout.textOption(),
        .lines = picture->lines,
        .area = QRect(picture->offset, picture->size),
        .ratio = ratio,
        .ink = ink,
        .hints = contentHints};
    m_ahead.reset(new PictureAhead{
        .picture = std::move(picture), .drawing = DrawingAhead([what = std::move(what)] { return drawnLines(what); })});
}

// Qt's raster engine blends each glyph's coverage into the window a pixel at a time, while a copy of a picture blends
// whole rows many pixels at a time: a row of a list or a grid that moves, or comes back as a search is taken back,
// repaints its text for a fraction of what drawing it costs. A picture drawn at a whole number of pixels from where
// the lines are drawn holds the very pixels that they would leave, since coverage adds up over a transparent ground
// as it does over any other.
bool Label::paintFromPicture(QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    const double ratio = device.m11();
    const QPointF origin = textOrigin();
    const QPointF at = device.map(origin);
    const bool landsOnPixels = device.type() <= QTransform::TxScale && ratio == device.m22() && ratio >= 1
        && ratio == std::round(ratio) && at.x() == std::round(at.x()) && at.y() == std::round(at.y())
        && origin.x() == std::round(origin.x()) && origin.y() == std::round(origin.y());
    const QPen &pen = painter.pen();
    if (!landsOnPixels || painter.opacity() < 1 || painter.hasClipping() || pen.brush().style() != Qt::SolidPattern
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || m_layout.lineCount() > mostPicturedLines
        || m_layout.lineCount() == 0)
        return false;
    const QRgba64 ink = pen.color().rgba64();
    KeptPictures &kept = keptPictures();
    if (!m_picture || !m_picture->shows(m_layout, ink, ratio)) {
        if (!m_paintsWhole)
            return false;
        std::unique_ptr<Picture> picture = describePicture(ink, ratio, painter.renderHints());
        // The picture drawn ahead is taken if it shows what this paint would draw, and let go otherwise.
        const std::unique_ptr<PictureAhead> ahead = std::move(m_ahead);
        const bool isAhead =
            ahead && picture && ahead->picture->offset == picture->offset && ahead->picture->showsAs(*picture);
        if (!picture)
            return false;
        dropPicture();
        // Another label that shows the same lines in the same colour has had them drawn already.
        std::list<Picture> &shared = sharedPictures();
        const auto same = std::ranges::find_if(shared, [&](const Picture &other) { return other.showsAs(*picture); });
        if (same != shared.end()) {
            picture->pixels = same->pixels;
            shared.splice(shared.begin(), shared, same);
        } else {
            std::optional<QImage> drawn = isAhead ? ahead->drawing.take() : std::nullopt;
            if (drawn && !drawn->isNull()) {
                picture->pixels = QPixmap::fromImage(*std::move(drawn));
                picturesDrawnAhead.fetch_add(1, std::memory_order_relaxed);
            } else {
                const QSize area = picture->size;
                QPixmap pixels(area * ratio);
                pixels.setDevicePixelRatio(ratio);
                pixels.fill(Qt::transparent);
                QPainter drawing(&pixels);
                drawing.setRenderHints(painter.renderHints());
                drawing.setPen(pen);
                drawLines(drawing, -picture->offset);
                drawing.end();
                picture->pixels = std::move(pixels);
            }
            picturesDrawn.fetch_add(1, std::memory_order_relaxed);
            if (picture->bytes <= largestSharedPicture) {
                shared.push_front(*picture);
                if (shared.size() > sharedPicturesKept)
                    shared.pop_back();
            }
        }
        kept.recent.push_front(this);
        picture->recent = kept.recent.begin();
        kept.bytes += picture->bytes;
        m_picture = std::move(picture);
        while (kept.bytes > picturesBudget && kept.recent.back() != this)
            kept.recent.back()->dropPicture();
    } else if (m_picture->recent != kept.recent.begin()) {
        kept.recent.splice(kept.recent.begin(), kept.recent, m_picture->recent);
    }
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(origin + m_picture->offset, m_picture->pixels);
    painter.setRenderHints(hints);
    return true;
}

void Label::paintContent(QPainter &painter, const QRect &bounds)
{
    wrap(bounds.width());
    QTextCharFormat selected;
    selected.setBackground(Theme::textSelection.resolve());
    if (isSliced()) {
        paintSliced(painter, selected);
        return;
    }
    // The clip spares the lines of a long text that are scrolled out of sight.
    const bool isLong = m_layout.lineCount() > 1 && m_textHeight > window()->height();
    if (m_anchor == m_cursor && !isLong && paintFromPicture(painter))
        return;
    QList<QTextLayout::FormatRange> selections;
    if (m_anchor != m_cursor) {
        if (m_placesDigits) {
            spaceDigits();
            m_brokenWidth = m_wrappedWidth = -1;
            wrap(bounds.width());
        }
        selections.append({std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor), selected});
    }
    drawLines(painter, textOrigin(), selections,
        isLong ? QRectF(visibleRegion().boundingRect()).adjusted(0, -linePitch(), 0, linePitch()) : QRectF());
}

LinePlacement Label::slicedPlacement() const
{
    return {.origin = textOrigin(),
        .pitch = linePitch(),
        .height = linePitch(),
        .baseline = double(baseline(m_layout.font())),
        .alignment = fractions(m_resolved.alignment.value_or(Align::Leading)).x()};
}

void Label::paintSliced(QPainter &painter, const QTextCharFormat &selected)
{
    const int from = std::min(m_anchor, m_cursor);
    const int to = std::max(m_anchor, m_cursor);
    QList<QTextLayout::FormatRange> selection;
    if (from < to)
        selection.append({from, to - from, selected});
    slicedAt(contentRect().width()).paint(painter, slicedPlacement(), visibleRegion().boundingRect(), selection);
}

int Label::positionAt(QPointF point)
{
    // Hit-testing reads the characters' places from the lines, where spacing puts them.
    if (m_placesDigits) {
        spaceDigits();
        m_brokenWidth = m_wrappedWidth = -1;
    }
    wrap(contentRect().width());
    point -= textOrigin();
    if (point.y() < 0)
        return 0;
    if (isSliced()) {
        SlicedLines &lines = slicedAt(contentRect().width());
        if (point.y() >= lines.estimatedLineCount() * linePitch())
            return int(m_sliced.text.size());
        return int(lines.positionAt(point + textOrigin(), slicedPlacement()));
    }
    const int line = static_cast<int>(point.y() / linePitch());
    return line < m_layout.lineCount() ? m_layout.lineAt(line).xToCursor(point.x())
                                       : static_cast<int>(m_layout.text().size());
}

void Label::select(int anchor, int cursor)
{
    m_anchor = anchor;
    m_cursor = cursor;
    update();
}

void Label::selectAll()
{
    select(0, static_cast<int>(laidOutText().size()));
}

QVariant Label::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return query == Qt::ImCurrentSelection ? selectedText() : Element::inputMethodQuery(query);
}

QString Label::selectedText() const
{
    const QString selected = laidOutText().mid(std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor));
    // A path cut to fit, or a text cut short, is still copied whole.
    if (selected == laidOutText())
        return m_text;
    QString copied = QString(selected).replace(QChar::LineSeparator, u'\n');
    return m_isolatesParagraphs ? withoutIsolates(std::move(copied)) : copied;
}

void Label::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(m_resolved.selectable && event->button() == Qt::LeftButton);
    if (!event->isAccepted())
        return;
    const int position = positionAt(event->position());
    select(event->modifiers().testFlag(Qt::ShiftModifier) ? m_anchor : position, position);
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    event->setAccepted(m_resolved.selectable && event->buttons().testFlag(Qt::LeftButton));
    if (event->isAccepted())
        select(m_anchor, positionAt(event->position()));
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->setAccepted(m_resolved.selectable);
    if (!event->isAccepted())
        return;
    const int position = positionAt(event->position());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, laidOutText());
    words.setPosition(position);
    const qsizetype start = words.isAtBoundary() ? position : words.toPreviousBoundary();
    const qsizetype end = words.toNextBoundary();
    select(static_cast<int>(start), static_cast<int>(std::max(start, end)));
}

void Label::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && m_anchor != m_cursor)
        copyToClipboard(selectedText());
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        event->ignore();
}

void Label::contextMenuEvent(QContextMenuEvent *event)
{
    event->setAccepted(m_resolved.selectable);
    if (!event->isAccepted())
        return;
    showCopyMenu(*this, event->globalPos(),
        {.hasSelection = true,
            .copy = [this] { copyToClipboard(m_anchor != m_cursor ? selectedText() : m_text); },
            .selectAll = [this] { selectAll(); }});
}

// Text that was cut tells the rest in a tooltip, unless something around it has a tooltip to give.
bool Label::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_truncated || hasHelp(this))
        return Element::event(event);
    showTooltip(*this, static_cast<QHelpEvent *>(event)->globalPos(), m_shown);
    return true;
}

void Label::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        select(0, 0);
}

} // namespace ui
