#include "Design/Markdown/MarkdownParser.h"

#include <algorithm>

namespace {

using Kind = MarkdownBlock::Kind;

constexpr QStringView fence = u"```";
constexpr int deepestHeading = 6;
constexpr int shortestDivider = 3;

bool isBlank(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QStringList splitTableRow(QStringView line)
{
    if (line.startsWith(u'|'))
        line = line.sliced(1);
    if (line.endsWith(u'|'))
        line.chop(1);
    QStringList cells;
    for (const QStringView cell : line.split(u'|'))
        cells.append(withoutBlanks(cell).toString());
    return cells;
}

bool isSeparatorRow(QStringView line)
{
    return std::ranges::all_of(splitTableRow(line),
        [](const QString &cell) { return cell.contains(u'-') && cell.count(u'-') + cell.count(u':') == cell.size(); });
}

bool isDivider(QStringView line)
{
    if (!QStringView(u"-*_").contains(line.front()))
        return false;
    const qsizetype marks = line.count(line.front());
    return marks >= shortestDivider && marks + line.count(u' ') == line.size();
}

// 0 when the line is no heading.
int headingLevel(QStringView line)
{
    int level = 0;
    while (level < line.size() && line[level] == u'#')
        ++level;
    return level <= deepestHeading && line.sliced(level).startsWith(u' ') ? level : 0;
}

bool isBullet(QStringView line)
{
    return line.startsWith(u"- ") || line.startsWith(u"* ") || line.startsWith(u"• ");
}

bool isNumeral(QChar character)
{
    // Unicode files the Chinese numerals under letters, yet they number lists as digits do. None lies below 一.
    return character.isNumber()
        || (character.unicode() >= u'一' && QStringView(u"零一二三四五六七八九十百千").contains(character));
}

/// The characters that a line's end is looked for in at once: the compiler compares them many at a time.
constexpr qsizetype lineBlock = 16;

struct Line {
    qsizetype end;
    bool holdsBar;
};

/// Where the line from `start` ends, and whether it holds a bar, in one pass: each is a search of its own otherwise,
/// which for a text of many short lines costs more than reading them.
Line lineFrom(QStringView text, qsizetype start)
{
    const char16_t *characters = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = start;
    unsigned bar = 0;
    for (; at + lineBlock <= size; at += lineBlock) {
        unsigned feeds = 0;
        unsigned bars = 0;
        for (qsizetype index = at; index < at + lineBlock; ++index) {
            feeds |= unsigned(characters[index] == u'\n');
            bars |= unsigned(characters[index] == u'|');
        }
        if (feeds != 0)
            break;
        bar |= bars;
    }
    for (; at < size && characters[at] != u'\n'; ++at)
        bar |= unsigned(characters[at] == u'|');
    return {at, bar != 0};
}

// The "12" of "12. text"; empty when the line is no numbered item.
QStringView itemNumber(QStringView line)
{
    const qsizetype length = std::ranges::find_if_not(line, isNumeral) - line.begin();
    return line.sliced(length).startsWith(u". ") ? line.first(length) : QStringView();
}

// Walks the lines of a text and takes one block after another.
class BlockReader {
public:
    BlockReader(QStringView text, qsizetype start) : m_text(text) { moveTo(start); }

    qsizetype position() const { return m_start; }

    // Returns whether a line is left.
    bool skipBlankLines()
    {
        while (!atEnd() && m_line.isEmpty())
            advance();
        return !atEnd();
    }

    MarkdownBlock takeBlock()
    {
        switch (kindOfLine()) {
        case Kind::code:
            return takeCode();
        case Kind::table:
            return takeTable();
        case Kind::heading:
            return takeHeading();
        case Kind::blockquote:
            return takeQuote();
        case Kind::bulletList:
            return takeBullets();
        case Kind::orderedList:
            return takeNumberedItems();
        case Kind::paragraph:
            return takeParagraph();
        case Kind::divider:
            break;
        }
        advance();
        return {.kind = Kind::divider};
    }

private:
    bool atEnd() const { return m_start > m_text.size(); }
    void advance() { moveTo(m_end + 1); }

    void moveTo(qsizetype start)
    {
        m_start = start;
        if (atEnd()) {
            m_line = {};
            m_lineHoldsBar = false;
            return;
        }
        const Line line = lineFrom(m_text, start);
        m_end = line.end;
        m_lineHoldsBar = line.holdsBar;
        m_line = withoutBlanks(m_text.sliced(start, m_end - start));
    }

    // The lines from `start` up to the current one, as written.
    QStringView linesSince(qsizetype start) const
    {
        return m_start > start ? m_text.sliced(start, m_start - start - 1) : QStringView();
    }

    Kind kindOfLine() const
    {
        // Most lines of prose start with a letter that numbers nothing, and hold no bar: they are a paragraph's.
        if (!m_line.isEmpty() && m_line.front().isLetter() && !isNumeral(m_line.front()) && !m_lineHoldsBar)
            return Kind::paragraph;
        if (m_line.startsWith(fence))
            return Kind::code;
        if (m_lineHoldsBar && isSeparatorRow(BlockReader(m_text, m_end + 1).m_line))
            return Kind::table;
        if (isDivider(m_line))
            return Kind::divider;
        if (headingLevel(m_line) > 0)
            return Kind::heading;
        if (m_line.startsWith(u'>'))
            return Kind::blockquote;
        if (isBullet(m_line))
            return Kind::bulletList;
        return itemNumber(m_line).isEmpty() ? Kind::paragraph : Kind::orderedList;
    }

    MarkdownBlock takeCode()
    {
        MarkdownBlock block{.kind = Kind::code, .language = withoutBlanks(m_line.sliced(fence.size())).toString()};
        advance();
        const qsizetype start = m_start;
        while (!atEnd() && !m_line.startsWith(fence))
            advance();
        block.text = linesSince(start).toString();
        advance();
        return block;
    }

    MarkdownBlock takeTable()
    {
        MarkdownBlock block{.kind = Kind::table, .rows = {splitTableRow(m_line)}};
        advance();
        for (advance(); m_lineHoldsBar; advance())
            block.rows.append(splitTableRow(m_line));
        return block;
    }

    MarkdownBlock takeHeading()
    {
        const int level = headingLevel(m_line);
        const QStringView title = withoutBlanks(m_line.sliced(level));
        advance();
        return {.kind = Kind::heading, .text = title.toString(), .level = level};
    }

    MarkdownBlock takeQuote()
    {
        QStringList lines;
        for (; m_line.startsWith(u'>'); advance())
            lines.append(m_line.sliced(m_line.startsWith(u"> ") ? 2 : 1).toString());
        return {.kind = Kind::blockquote, .text = lines.join(u'\n')};
    }

    MarkdownBlock takeBullets()
    {
        MarkdownBlock block{.kind = Kind::bulletList};
        for (; isBullet(m_line); advance())
            block.items.append(m_line.sliced(2).toString());
        return block;
    }

    MarkdownBlock takeNumberedItems()
    {
        MarkdownBlock block{.kind = Kind::orderedList};
        for (QStringView number; !(number = itemNumber(m_line)).isEmpty(); advance()) {
            block.numbers.append(number.toString());
            block.items.append(m_line.sliced(number.size() + 2).toString());
        }
        return block;
    }

    MarkdownBlock takeParagraph()
    {
        const qsizetype start = m_start;
        do
            advance();
        while (!m_line.isEmpty() && kindOfLine() == Kind::paragraph);
        return {.kind = Kind::paragraph, .text = linesSince(start).trimmed().toString()};
    }

    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    QStringView m_line; // without blanks at its ends; empty past the last line
    bool m_lineHoldsBar = false;
};

} // namespace

qsizetype MarkdownParser::setText(const QString &text, bool extends)
{
    Q_ASSERT(!extends || text.startsWith(m_text));
    const qsizetype kept = extends || text.startsWith(m_text) ? firstUnsettledBlock() : 0;
    BlockReader reader(text, kept > 0 ? m_starts[kept] : 0);
    m_blocks.resize(kept);
    m_starts.resize(kept);
    while (reader.skipBlankLines()) {
        const qsizetype start = reader.position();
        MarkdownBlock block = reader.takeBlock();
        if (block.kind == Kind::paragraph && block.text.isEmpty())
            continue;
        m_blocks.append(std::move(block));
        m_starts.append(start);
    }
    m_text = text;
    return kept;
}

// The last line may yet change, and with it the meaning of the one before (a table's header or not). A block that
// begins above those two keeps its beginning, so all before it are settled.
qsizetype MarkdownParser::firstUnsettledBlock() const
{
    const qsizetype lastBreak = m_text.lastIndexOf(u'\n');
    if (lastBreak <= 0)
        return 0;
    const qsizetype openLines = m_text.lastIndexOf(u'\n', lastBreak - 1) + 1;
    const qsizetype beginningAbove = std::ranges::lower_bound(m_starts, openLines) - m_starts.begin();
    return std::max<qsizetype>(beginningAbove - 1, 0);
}

QList<MarkdownBlock> parseBlocks(const QString &text)
{
    MarkdownParser parser;
    parser.setText(text);
    return parser.blocks();
}
