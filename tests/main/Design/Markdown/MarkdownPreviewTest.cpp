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
        {"# Title\n\nFirst line\nsecond", {}, 100, "Title: First line second"},
        {"# Title\n\nFirst line\nsecond", "title", 100, "First line second"},
        {"## 面试复盘", {}, 2, "面试"},
        {"**Went** well: the `cut-over`\n\n| a | b |\n|---|---|\n| 1 | 2 |", "Retro", 100,
            "Went well: the cut-over a b 1 2"},
        {"```\nint *p;\n```\nC# and F#", {}, 100, "int *p; C# and F#"},
        // A heading reads as one before what it heads, and Chinese sentences follow one another without a space.
        {"# Questions\n\n## The team\n\n- What changed?\n- Who *decides*?\n\n## Why on-call?\n\nOften", "Questions",
            100, "The team: What changed? Who decides? Why on-call? Often"},
        {u"## 关于团队\n\n- 上一次故障带来了哪些改变？\n- 团队如何决定**不做**什么？\n\n## 关于岗位\n\nOn-call 多吗"_s,
            {}, 100, u"关于团队：上一次故障带来了哪些改变？团队如何决定不做什么？关于岗位：On-call 多吗"_s},
        {"# Study guide\n\n## 1. Ledger\n\n- Two postings.", {}, 100, "Study guide · 1. Ledger: Two postings."},
        {u"**背景：** 结算要跑六小时。"_s, {}, 100, u"背景：结算要跑六小时。"_s},
        // A heading at the end heads nothing.
        {"Intro.\n\n## Next", {}, 100, "Intro. Next"},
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
