#include "Design/Engine/Label.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Design/Markdown/Markdown.h"
#include "Design/PlainTextInput.h"
#include "Design/PlainTextLayout.h"
#include "support/Testing.h"
#include "support/Views.h"

#include <QScrollBar>
#include <QTest>

using namespace ui;

// A reader in the middle of a long answer keeps their place while the window is resized: the text at the top of sight
// is kept there by its character, through every width and back, whether or not the lines were all measured yet.

namespace {

constexpr QSize size(420, 300);

/// Paragraphs of different lengths, each word of which says where it stands: "p12w3" is the fourth of the 13th.
QString paragraphs(qsizetype characters)
{
    QStringList all;
    qsizetype length = 0;
    for (int paragraph = 0; length < characters; ++paragraph) {
        QStringList words;
        for (int word = 0; word < (paragraph % 5 + 1) * 9; ++word)
            words.append(u"p%1w%2"_s.arg(paragraph).arg(word));
        all.append(words.join(u' '));
        length += all.back().size() + 2;
    }
    return all.join(u"\n\n"_s);
}

bool isMeasuring(const QWidget &window)
{
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (const auto *label = dynamic_cast<const Label *>(widget); label && label->isMeasuring())
            return true;
        if (const auto *view = dynamic_cast<const DesktopMarkdownView *>(widget); view && view->isMeasuring())
            return true;
    }
    return false;
}

/// The paragraph of the word at the top left of sight, which a double click there selects, and the word.
std::pair<int, QString> wordAtTop(WindowDriver &window)
{
    QWidget *shown = window.window().childAt(12, 4);
    if (!shown)
        return {-1, {}};
    QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->mapFrom(&window.window(), QPoint(12, 4)));
    const QString word = shown->inputMethodQuery(Qt::ImCurrentSelection).toString();
    // A click clears the selection, which would show in the picture.
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->mapFrom(&window.window(), QPoint(12, 4)));
    const qsizetype w = word.indexOf(u'w');
    return {word.startsWith(u'p') && w > 1 ? word.sliced(1, w - 1).toInt() : -1, word};
}

TEST(KitKeptInSight, AResizeKeepsTheTextAtTheTopOfSightThroughEveryWidthAndBack)
{
    const struct {
        const char *name;
        qsizetype characters;
        bool measuredFirst;
        std::function<View(const QString &)> describe;
    } cases[] = {
        {"an answer laid out at once", 55'000, true, [](const QString &text) { return markdown(text); }},
        {"a long answer, measured", 300'000, true, [](const QString &text) { return markdown(text); }},
        {"a long answer, still measuring", 300'000, false, [](const QString &text) { return markdown(text); }},
        {"a long label, measured", 300'000, true, [](const QString &text) { return label(text).selectable(); }},
        {"a long label, still measuring", 300'000, false,
            [](const QString &text) { return label(text).selectable(); }},
    };
    for (const auto &shown : cases) {
        const QString text = paragraphs(shown.characters);
        WindowDriver window(scroll(shown.describe(text).padding(0)), size);
        auto &area = *window.window().findChild<ScrollArea *>();
        if (shown.measuredFirst)
            ASSERT_EVENTUALLY(!isMeasuring(window.window())) << shown.name;
        area.scrollTo(area.maximumPosition() * 2 / 5);
        // Painted, and what is in sight remembered.
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            processPendingEvents();
        }
        settle();
        ASSERT_EQ(isMeasuring(window.window()), !shown.measuredFirst) << shown.name;
        const auto [paragraph, word] = wordAtTop(window);
        ASSERT_GT(paragraph, 50) << shown.name << " " << qPrintable(word);
        const QRect inSight(0, 0, size.width() - 16, size.height());
        const QImage before = window.picture().copy(inSight);

        for (const int width : {330, 560, 260, 480, size.width()}) {
            window.resize({width, size.height()});
            settle();
            processPendingEvents();
            settle();
            EXPECT_EQ(wordAtTop(window).first, paragraph) << shown.name << " at " << width;
        }
        ASSERT_EVENTUALLY(!isMeasuring(window.window())) << shown.name;
        settle();
        EXPECT_EQ(wordAtTop(window).second, word) << shown.name;
        EXPECT_EQ(window.picture().copy(inSight), before) << shown.name;
    }
}

// So does an editor, of many paragraphs and of one too long to lay out at once.
TEST(KitKeptInSight, AResizeKeepsTheTextAtTheTopOfAnEditorThroughEveryWidthAndBack)
{
    for (const QString &shown : {paragraphs(55'000), paragraphs(30'000).replace(u"\n\n"_s, u" "_s)}) {
        const State<QString> text(shown);
        WindowDriver window(textEditor(text, {}), size);
        auto &input = *window.window().findChild<PlainTextInput *>();
        const auto &layout = *dynamic_cast<PlainTextLayout *>(input.document()->documentLayout());
        const auto isLaidOut = [&] {
            return input.document()->characterCount() == text().size() + 1 && layout.isComplete();
        };
        ASSERT_EVENTUALLY(isLaidOut());
        QScrollBar &bar = *input.verticalScrollBar();
        bar.setValue(bar.maximum() * 2 / 5);
        settle();
        const auto wordAtTop = [&] {
            QTextCursor cursor = input.cursorForPosition({int(input.document()->documentMargin()) + 2, 3});
            cursor.select(QTextCursor::WordUnderCursor);
            return cursor.selectedText();
        };
        const QString word = wordAtTop();
        ASSERT_TRUE(word.startsWith(u'p')) << qPrintable(word);
        const QImage before = window.picture();

        for (const int width : {330, 560, 260, 480, size.width()}) {
            window.resize({width, size.height()});
            settle();
            processPendingEvents();
            EXPECT_EQ(wordAtTop().section(u'w', 0, 0), word.section(u'w', 0, 0)) << width;
        }
        ASSERT_EVENTUALLY(isLaidOut());
        settle();
        EXPECT_EQ(wordAtTop(), word);
        EXPECT_EQ(window.picture(), before);
    }
}

} // namespace
