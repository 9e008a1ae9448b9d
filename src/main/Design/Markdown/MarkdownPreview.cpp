#include "Design/Markdown/MarkdownPreview.h"

#include "Core/TextRules.h"
#include "Design/Markdown/InlineMarkdown.h"
#include "Design/Markdown/MarkdownParser.h"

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

QString wordsOf(const MarkdownBlock &block)
{
    QStringList words;
    for (const QString &part : marked(block))
        words.append(block.kind == MarkdownBlock::Kind::code ? part : parseInline(part).text);
    return words.join(u' ').simplified();
}

QString previewOf(const QString &markdown, const QString &title)
{
    QStringList words;
    const QString repeated = trimmed(title);
    bool first = true;
    for (const MarkdownBlock &block : parseBlocks(markdown)) {
        const QString text = wordsOf(block);
        if (text.isEmpty())
            continue;
        if (std::exchange(first, false) && !repeated.isEmpty() && text.compare(repeated, Qt::CaseInsensitive) == 0)
            continue;
        words.append(text);
    }
    return words.join(u' ');
}

} // namespace

QString markdownPreview(const QString &markdown, const QString &title, qsizetype length)
{
    // Four times the length holds the marks of an ordinary start; a start that is mostly marks is read further.
    qsizetype headLength = 4 * length;
    for (;;) {
        const bool whole = headLength >= markdown.size();
        const QString preview = previewOf(whole ? markdown : markdown.first(headLength), title);
        if (whole || characterCount(preview) > length)
            return firstCharacters(preview, length);
        headLength *= 2;
    }
}
