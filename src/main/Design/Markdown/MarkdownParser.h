#pragma once

#include <QList>
#include <QStringList>

/// One block of a Markdown text. Its texts still carry their inline markup.
struct MarkdownBlock {
    enum class Kind { heading, code, bulletList, orderedList, blockquote, table, paragraph, divider };

    Kind kind = Kind::paragraph;
    QString text = {};            // heading, code, blockquote, paragraph
    int level = 0;                // heading: 1 to 6
    QString language = {};        // code
    QStringList items = {};       // lists
    QStringList numbers = {};     // ordered list: as written, without the dot
    QList<QStringList> rows = {}; // table: the header, then the body

    bool operator==(const MarkdownBlock &) const = default;
};

/// Splits a text into blocks, line by line. When the text only grows, as a streamed answer does, just its end is read
/// again.
class MarkdownParser {
public:
    /// Returns the index of the first block that may differ from before. `extends` vouches that the text begins with
    /// the one before.
    qsizetype setText(const QString &text, bool extends = false);

    const QList<MarkdownBlock> &blocks() const { return m_blocks; }

private:
    qsizetype firstUnsettledBlock() const;

    QString m_text;
    QList<MarkdownBlock> m_blocks;
    QList<qsizetype> m_starts; // where each block's first line begins in m_text
};

QList<MarkdownBlock> parseBlocks(const QString &text);
