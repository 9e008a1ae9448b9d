/*
 * Checks parseInline(), which turns inline markup into the shown text without its markers and a
 * list of spans that point into that text. The tests cover the styles and links it finds, the same
 * finds at many offsets of a long text, and sources that must come back unchanged with no span.
 */
#include "Design/Markdown/InlineMarkdown.h"

#include "support/Testing.h"

namespace {

using enum InlineText::Span::Style;

TEST(InlineMarkdown, StylesWhatIsMarkedUp)
{
    struct Example {
        QString source;
        QString text;
        QList<InlineText::Span> spans;
    };
    // Spans give start and length in UTF-16 units of the shown text, so 😀 counts as two: in "😀 a b
    // c d" the a is at 3, and the strong span at 5 covers "b c" with the code span at 7 inside it.
    // Strong text may close after punctuation even with a Chinese character right behind it.
    // Parentheses belong to an address as long as they balance, and the address is reported
    // whatever its scheme.
    const QList<Example> examples{
        {"😀 *a* **b `c`** ~~d~~", "😀 a b c d",
            {{emphasis, 3, 1}, {strong, 5, 3}, {code, 7, 1}, {strikethrough, 9, 1}}},
        {"**Title:**\nbody", "Title:\nbody", {{strong, 0, 6}}},
        {"**重点：**提升**50%**的**“效率”**了", "重点：提升50%的“效率”了",
            {{strong, 0, 3}, {strong, 5, 3}, {strong, 9, 4}}},
        {"[site](https://example.com/?a=1&amp;b)", "site", {{link, 0, 4, "https://example.com/?a=1&b"}}},
        {"[text](https://en.example/wiki/A_(b)) [x](javascript:alert(1))!", "text x!",
            {{link, 0, 4, "https://en.example/wiki/A_(b)"}, {link, 5, 1, "javascript:alert(1)"}}},
        {"[a](https://e.example/((b))c) [d](e(f)", "a [d](e(f)", {{link, 0, 1, "https://e.example/((b))c"}}},
        {"https://example.com/a\nnext", "https://example.com/a\nnext", {{link, 0, 21, "https://example.com/a"}}},
        {"![a chart](file:///etc/passwd)", "a chart", {}},
        {"&lt;&#20013;\\*", "<中*", {}},
        {"Line 12 of 300: a few words, 50% + more\nLine 13 (中文) 😀",
            "Line 12 of 300: a few words, 50% + more\nLine 13 (中文) 😀", {}},
        {"See http://example.com or a@b.example", "See http://example.com or a@b.example",
            {{link, 4, 18, "http://example.com"}}},
    };
    for (const Example &example : examples) {
        const InlineText parsed = parseInline(example.source);
        EXPECT_EQ(parsed.text, example.text);
        EXPECT_TRUE(parsed.spans == example.spans) << example.source.toStdString();
    }
}

// A long text with no markup is given back as it is without md4c, read many characters at a time: markup, an address
// or a broken surrogate pair is still found wherever it lies among the characters read together.
TEST(InlineMarkdown, FindsMarkupAnywhereInALongPlainText)
{
    // Several offsets lie right around 64 and 128. With 63, the two halves of 😀 fall at 63 and 64.
    for (const qsizetype at : {1, 62, 63, 64, 65, 127, 128, 190}) {
        const QString before(at, u'a');
        const QString after(200 - at, u'c');
        const InlineText emphasis = parseInline(before + u" *b* "_s + after);
        EXPECT_EQ(emphasis.text, before + u" b "_s + after) << at;
        // The enumerator is written in full because the local variable named emphasis hides it.
        // The space after the first part puts the b at at + 1.
        const QList<InlineText::Span> emphasised{{InlineText::Span::Style::emphasis, int(at) + 1, 1}};
        EXPECT_TRUE(emphasis.spans == emphasised) << at;
        const InlineText address = parseInline(before + u" http://example.com "_s + after);
        // Ends the test on a mismatch, since front() must not be called on an empty list.
        ASSERT_EQ(address.spans.size(), 1) << at;
        EXPECT_EQ(address.spans.front().address, u"http://example.com"_s) << at;
        const QString paired = before + u"😀"_s + after;
        EXPECT_EQ(parseInline(paired).text, paired) << at;
        const QString broken = before + QChar(0xD83D) + after;
        EXPECT_NE(parseInline(broken).text, broken) << at;
    }
}

TEST(InlineMarkdown, LeavesSpacesBlockSyntaxAndHtmlAsWritten)
{
    // Block markers such as "# a" are ordinary characters to parseInline(), and markers without a
    // partner, as in "2 * 3 **", stay in the text.
    for (const QString source :
        {"", "    a  b  \n\n  c ", "# a", "1. a\n===", "[a]: b", "<b>a</b> <img src='x'>", "2 * 3 **"}) {
        const InlineText parsed = parseInline(source);
        EXPECT_EQ(parsed.text, source);
        EXPECT_TRUE(parsed.spans.isEmpty()) << source.toStdString();
    }
}

} // namespace
