#include "Design/Markdown/MarkdownPreview.h"

#include "Core/TextRules.h"
#include "Design/Markdown/InlineMarkdown.h"
#include "Design/Markdown/MarkdownParser.h"

#include <QRegularExpression>

#include <optional>

namespace {

/// The words of a block, its inline markup still in them.
QStringList marked(const MarkdownBlock &block)
{
    switch (block.kind) {
    case MarkdownBlock::Kind::divider:
        return {};
    case MarkdownBlock::Kind::bulletList:
    case MarkdownBlock::Kind::orderedList:
        return block.items;
    case MarkdownBlock::Kind::table: {
        QStringList cells;
        for (const QStringList &row : block.rows)
            cells.append(row);
        return cells;
    }
    default:
        return {block.text};
    }
}

char32_t firstCodePoint(QStringView text)
{
    return text.isEmpty() ? 0 : text.first(text.size() > 1 && text[0].isHighSurrogate() ? 2 : 1).toUcs4()[0];
}

char32_t lastCodePoint(QStringView text)
{
    return text.isEmpty() ? 0 : text.last(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1).toUcs4()[0];
}

/// Punctuation that brings its own room, as Chinese and Japanese punctuation does.
bool isFullWidthPunctuation(char32_t character)
{
    return (character >= 0x3000 && character <= 0x303F) || (character >= 0xFF00 && character <= 0xFF65);
}

/// Whether the character belongs to a script that writes no spaces between its sentences.
bool isWrittenWithoutSpaces(char32_t character)
{
    switch (QChar::script(character)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return isFullWidthPunctuation(character);
    }
}

/// `next` after `line`, with a space between them unless neither side wants one.
void append(QString &line, const QString &next)
{
    if (next.isEmpty())
        return;
    const char32_t before = lastCodePoint(line);
    const bool joins = isFullWidthPunctuation(before)
        || (isWrittenWithoutSpaces(before) && isWrittenWithoutSpaces(firstCodePoint(next)));
    if (!line.isEmpty() && !joins)
        line += u' ';
    line += next;
}

/// On one line, without the space that a writer may leave after full-width punctuation ("**背景：** 结算…").
QString oneLine(const QString &words)
{
    static const QRegularExpression spaceAfterPunctuation(uR"(([\x{3000}-\x{303F}\x{FF00}-\x{FF65}]) )"_s);
    return words.simplified().replace(spaceAfterPunctuation, u"\\1"_s);
}

QString wordsOf(const MarkdownBlock &block)
{
    QString words;
    for (const QString &part : marked(block))
        append(words, oneLine(block.kind == MarkdownBlock::Kind::code ? part : parseInline(part).text));
    return words;
}

/// A heading that heads some words ends with a colon, and one that heads another heading with a dot between them,
/// unless it ends with punctuation of its own.
QString asLeadIn(QString heading, bool headsHeading)
{
    const char32_t last = lastCodePoint(heading);
    if (QChar::isPunct(last))
        return heading;
    if (headsHeading)
        return heading + u" ·"_s;
    return heading + (isWrittenWithoutSpaces(last) ? u"："_s : u":"_s);
}

QString previewOf(const QString &markdown, const QString &title)
{
    QString line;
    const QString repeated = trimmed(title);
    bool first = true;
    std::optional<QString> heading;
    for (const MarkdownBlock &block : parseBlocks(markdown)) {
        const QString text = wordsOf(block);
        if (text.isEmpty())
            continue;
        if (std::exchange(first, false) && !repeated.isEmpty() && text.compare(repeated, Qt::CaseInsensitive) == 0)
            continue;
        if (heading)
            append(line, asLeadIn(*std::exchange(heading, std::nullopt), block.kind == MarkdownBlock::Kind::heading));
        if (block.kind == MarkdownBlock::Kind::heading)
            heading = text;
        else
            append(line, text);
    }
    if (heading)
        append(line, *heading);
    return line;
}

} // namespace

QString markdownPreview(const QString &markdown, const QString &title, qsizetype length)
{
    // Four times the length holds the marks of an ordinary start; a start that is mostly marks is read further.
    qsizetype headLength = 4 * length;
    for (;;) {
        const bool whole = headLength >= markdown.size();
        const QString preview = previewOf(whole ? markdown : markdown.first(headLength), title);
        if (whole || isLongerThan(preview, length))
            return firstCharacters(preview, length);
        headLength *= 2;
    }
}
