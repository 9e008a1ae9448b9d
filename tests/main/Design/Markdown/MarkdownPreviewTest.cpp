#include "Design/Markdown/MarkdownPreview.h"

#include "support/Testing.h"

namespace {

TEST(MarkdownPreview, IsTheWordsAfterTheTitleOnOneLine)
{
    struct Example {
        QString markdown, title;
        qsizetype length;
        QString preview;
    };
    const QList<Example> examples{
        {"# Title\n\nFirst line\nsecond", {}, 100, "Title First line second"},
        {"# Title\n\nFirst line\nsecond", "title", 100, "First line second"},
        {"## 面试复盘", {}, 2, "面试"},
        {"**Went** well: the `cut-over`\n\n| a | b |\n|---|---|\n| 1 | 2 |", "Retro", 100,
            "Went well: the cut-over a b 1 2"},
        {"```\nint *p;\n```\nC# and F#", {}, 100, "int *p; C# and F#"},
        // A title further down is part of the text.
        {"Intro\n\n# Title", "Title", 100, "Intro Title"},
        // Marks alone at the start leave the preview to what follows them.
        {u"---\n\n"_s.repeated(40) + u"Tail"_s, {}, 10, "Tail"},
    };
    for (const Example &example : examples)
        EXPECT_EQ(markdownPreview(example.markdown, example.title, example.length), example.preview)
            << example.markdown.toStdString();
}

} // namespace
