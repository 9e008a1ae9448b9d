#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Design/TextLines.h"
#include "support/Measure.h"
#include "support/Painting.h"
#include "support/Testing.h"
#include "support/Typing.h"
#include "support/Views.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTextEdit>

using namespace ui;
using namespace std::chrono_literals;

// Text from outside may be of any length and shape: a word with nowhere to break, as a broken service may send it, a
// long text of ordinary words, or one of very many lines. Each is shown in the three views that text reaches, resized
// and scrolled to its end, and the window must keep answering all the while.

namespace {

constexpr qsizetype mebibyte = 1 << 20;
constexpr QSize wide{946, 706};
constexpr QSize narrow{620, 706};

QString oneWord(qsizetype length = mebibyte)
{
    return QString(length, u'a');
}

QString ordinaryWords()
{
    const QString paragraph =
        u"We cut the settlement time from hours to minutes by moving the ledger to a queue, and "
        "the team kept the old path running beside it for a month before switching over. "_s.repeated(4)
        + u"\n\n"_s;
    QString text;
    text.reserve(10 * mebibyte + paragraph.size());
    while (text.size() < 10 * mebibyte)
        text += paragraph;
    return text;
}

QString manyLines()
{
    QString text;
    for (int line = 1; line <= 100'000; ++line)
        text += u"Line %1 of the transcript, a few words long\n"_s.arg(line);
    return text;
}

struct Kind {
    QString name;
    std::function<View(const QString &)> describe;
};

const QList<Kind> kinds = {
    {u"A label"_s, [](const QString &text) { return scroll(label(text).selectable().padding(14)); }},
    {u"A Markdown view"_s, [](const QString &text) { return scroll(markdown(text, 14.5).padding(14)); }},
    {u"A text editor"_s, [](const QString &text) { return textEditor(State<QString>(text)).padding(14); }},
};

void scrollToEnd(QWidget &window)
{
    if (auto *editor = window.findChild<QTextEdit *>())
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
    else
        largestScrollArea(window).scrollToEnd();
}

/// The longest stall of the window while the view shows the text, is resized and scrolled to the end.
double longestStall(const Kind &kind, const QString &text)
{
    std::optional<WindowDriver> window;
    return ::longestStall(
        [&] {
            untilPainted([&] { window.emplace(kind.describe(text), wide); });
            untilPainted([&] { window->resize(narrow); });
            untilPainted([&] { scrollToEnd(window->window()); });
            untilPainted([&] { window->resize(wide); });
        },
        [] { return true; });
}

/// How long Qt's own breaking and the kit's take to break a word into lines of 740 points.
double breakingMilliseconds(const QString &word, bool byTheKit)
{
    QTextLayout layout(word, themeFont(14.5));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    return millisecondsOf([&] {
        if (byTheKit) {
            breakAllLines(layout, 740);
            return;
        }
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(740);
        layout.endLayout();
    });
}

} // namespace

SCENARIO(KitShowsOneLongWord)
{
    for (const Kind &kind : kinds) {
        report(kind.name + u" holding one word of 1 MiB: longest stall while shown, resized and scrolled"_s,
            longestStall(kind, oneWord()), 50, "ms");
    }
}

SCENARIO(KitShowsTenMebibytesOfWords)
{
    const QString text = ordinaryWords();
    for (const Kind &kind : kinds) {
        report(kind.name + u" holding 10 MiB of ordinary words: longest stall while shown, resized and scrolled"_s,
            longestStall(kind, text), 50, "ms");
    }
}

SCENARIO(KitShowsManyLines)
{
    const QString text = manyLines();
    for (const Kind &kind : kinds) {
        report(kind.name + u" holding 100,000 lines: longest stall while shown, resized and scrolled"_s,
            longestStall(kind, text), 50, "ms");
    }
}

SCENARIO(KitBreaksLongWordsInLinearTime)
{
    const auto broken = [](qsizetype length) {
        return medianMilliseconds(3, [length] {
            SlicedLines lines(oneWord(length), themeFont(14.5), 740);
            lines.breakFor(std::chrono::hours(1));
        });
    };
    const double quarter = broken(mebibyte / 4);
    report("A word of 1 MiB against one of 256 KiB, all its lines broken", broken(mebibyte) / quarter, 5, "times");

    const QString word = oneWord(64 * 1024);
    baseline("A word of 64 KiB broken into lines by Qt's own breaking", breakingMilliseconds(word, false), "ms");
    baseline("A word of 64 KiB broken into lines by the kit's", breakingMilliseconds(word, true), "ms");
}

// Typing in the middle of one long paragraph, as a pasted transcript may be: a key, and a key of what an input method
// composes, which changes the composed text and its underline at each key, until the editor has painted it.
SCENARIO(KitTypesInALongParagraph)
{
    const QString text =
        u"Tell me about a time when you disagreed with a colleague, and how it ended. "_s.repeated(1320);
    const State<QString> shown(text);
    WindowDriver window(textEditor(shown).padding(14), wide);
    auto &editor = *window.window().findChild<QTextEdit *>();
    if (!waitUntil([&] { return editor.document()->characterCount() == text.size() + 1; }))
        throw std::runtime_error("The text did not arrive.");
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
    window.clickAt(editor.viewport()->mapTo(&window.window(), editor.viewport()->rect().center()));
    passTime(200ms);

    QList<double> keys;
    QList<double> composing;
    QTextCharFormat underlined;
    underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const QString typed = u"nihao"_s;
    for (int round = 0; round < 20; ++round) {
        keys.append(millisecondsToEchoKey(editor));
        passTime(20ms);
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            composing.append(millisecondsOf([&] {
                QInputMethodEvent event(typed.left(length),
                    {{QInputMethodEvent::TextFormat, 0, int(length), underlined},
                        {QInputMethodEvent::Cursor, int(length), 1, {}}});
                QCoreApplication::sendEvent(&editor, &event);
                settle();
                QCoreApplication::sendPostedEvents();
            }));
            passTime(20ms);
        }
        QInputMethodEvent commit;
        commit.setCommitString(u"你好"_s);
        QCoreApplication::sendEvent(&editor, &commit);
        passTime(20ms);
    }
    if (!editor.toPlainText().contains(u"a你好a你好"_s))
        throw std::runtime_error("The keys did not arrive.");
    report("A text editor holding a paragraph of 100,000 characters: a key in its middle, median",
        percentile(keys, 0.5), 16, "ms");
    report("The same: a key of a composition there, median", percentile(composing, 0.5), 16, "ms");
    report("The same: a key of a composition there, p99", percentile(composing, 0.99), 16, "ms");
}
