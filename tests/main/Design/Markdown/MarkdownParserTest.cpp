/*
 * Checks how a text is cut into blocks, whole with parseBlocks() and step by step with a
 * MarkdownParser. The examples pair a source with the blocks expected from it. For growing text,
 * parseBlocks() on the same text is the measure: setText() takes the full text so far, and returns
 * how many leading blocks it kept from before.
 */
#include "Design/Markdown/MarkdownParser.h"

#include "support/Testing.h"

#include <random>

namespace {

using enum MarkdownBlock::Kind;

MarkdownBlock plain(const QString &text)
{
    return {.kind = paragraph, .text = text};
}

MarkdownBlock bullets(const QStringList &items)
{
    return {.kind = bulletList, .items = items};
}

struct Example {
    QString source;
    QList<MarkdownBlock> blocks;
};

void expectBlocks(const QList<Example> &examples)
{
    for (const Example &example : examples)
        EXPECT_TRUE(parseBlocks(example.source) == example.blocks) << example.source.toStdString();
}

TEST(MarkdownParser, ReadsParagraphsHeadingsAndDividers)
{
    // Takes three or more of one character, with spaces allowed between them: "-- -" is a divider,
    // but "--" is too short and "-*-" mixes two characters.
    const MarkdownBlock rule{.kind = divider};
    // A line holding just an ideographic space counts as blank and ends a paragraph. A carriage
    // return doesn't, so the text with "\r\n" stays one paragraph, dashes included.
    expectBlocks({
        {"", {}},
        {"  one\n  two \n\u3000\nthree", {plain("one\n  two"), plain("three")}},
        {"text\n######  Six ", {plain("text"), {.kind = heading, .text = "Six", .level = 6}}},
        {"#tag\n####### seven\n#", {plain("#tag\n####### seven\n#")}},
        {"* * *\n___\n-- -\n--\n-*-", {rule, rule, rule, plain("--\n-*-")}},
        {"one\r\n\r\n---\r\ntwo", {plain("one\r\n\r\n---\r\ntwo")}},
    });
}

TEST(MarkdownParser, ReadsCodeVerbatimUpToAnyFenceOrTheEnd)
{
    // A fence closes the code even when indented or followed by a word, and the newline before it
    // is dropped. Code still open at the end keeps its last newline, as in "still streaming\n".
    expectBlocks({
        {"``` cpp\n  # a \n\n- b\n ```other\nafter",
            {{.kind = code, .text = "  # a \n\n- b", .language = "cpp"}, plain("after")}},
        {"before\n```\nstill streaming\n", {plain("before"), {.kind = code, .text = "still streaming\n"}}},
        {"```", {{.kind = code}}},
        {"```\n```", {{.kind = code}}},
    });
}

TEST(MarkdownParser, ReadsListsAndQuotes)
{
    // Indented items join the same flat list, and a blank line starts a new one. One space after a
    // marker is removed and further ones stay, so "•  c" gives " c". Numbers are kept as text,
    // which preserves the full-width "７".
    expectBlocks({
        {"- a\n  * b\n•  c\n-d", {bullets({"a", "b", " c"}), plain("-d")}},
        {"- a\n\n- b", {bullets({"a"}), bullets({"b"})}},
        {"3. a\n７. b\n2024. c\n3.14 d",
            {{.kind = orderedList, .items = {"a", "b", "c"}, .numbers = {"3", "７", "2024"}}, plain("3.14 d")}},
        {">a\n>  b\n>\nc", {{.kind = blockquote, .text = "a\n b\n"}, plain("c")}},
    });
}

TEST(MarkdownParser, ReadsATableOnlyAboveASeparatorRow)
{
    // Just the line directly above the separator becomes the header; prose before it stays a
    // paragraph. Rows keep their own number of cells, and a line without a bar ends the table.
    expectBlocks({
        {"intro\n| a | b |\n|:-|-:|\n1 | 2 | 3\n|4|\nend",
            {plain("intro"), {.kind = table, .rows = {{"a", "b"}, {"1", "2", "3"}, {"4"}}}, plain("end")}},
        {"# a | b\n---", {{.kind = table, .rows = {{"# a", "b"}}}}},
        {"a | b\n|-| |", {plain("a | b\n|-| |")}},
        {"a | b", {plain("a | b")}},
        {"words of a line that is long | enough\n|-|-|\nanother long row of words here | and more\nafter",
            {{.kind = table,
                 .rows = {{"words of a line that is long", "enough"}, {"another long row of words here", "and more"}}},
                plain("after")}},
        {"a first line of prose\nand a second line that ends | in a bar\n|-|",
            {plain("a first line of prose"), {.kind = table, .rows = {{"and a second line that ends", "in a bar"}}}}},
        {"sixteen chars ok\nthirty-two characters, exactly!!\nend",
            {plain("sixteen chars ok\nthirty-two characters, exactly!!\nend")}},
    });
}

TEST(MarkdownParser, ReadsAGrowingTextAsItWouldTheWhole)
{
    const QStringList pieces{"\n", "\n", "\n", "a", " ", "|", "-", "- ", "---", "```", "# ", "> ", "1. ", "\r"};
    // The fixed seed makes a failing round repeat exactly.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        MarkdownParser parser;
        QString text;
        for (int step = 0; step < 40; ++step) {
            const QList<MarkdownBlock> before = parser.blocks();
            // A piece can change the kind of the block before it: "--" is a paragraph until
            // another "-" makes it a divider.
            text += pieces[qsizetype(random() % pieces.size())];
            const qsizetype kept = parser.setText(text);
            ASSERT_TRUE(parser.blocks() == parseBlocks(text)) << text.toStdString();
            // Blocks reported as kept must be equal to those held before the call, so a caller may
            // leave them untouched.
            ASSERT_TRUE(parser.blocks().first(kept) == before.first(kept));
        }
    }
}

TEST(MarkdownParser, ReadsOnlyTheEndOfAGrowingTextAgain)
{
    MarkdownParser parser;
    const QString text = QString("paragraph\n\n").repeated(50);
    parser.setText(text);
    // Of the 50 paragraphs at most the last two may be read again.
    EXPECT_GE(parser.setText(text + "more"), 48);
    // A text that doesn't continue the previous one keeps no block.
    EXPECT_EQ(parser.setText("another"), 0);
    EXPECT_TRUE(parser.blocks() == QList{plain("another")});
}

} // namespace
