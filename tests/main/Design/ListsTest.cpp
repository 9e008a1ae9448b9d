/*
 * Drives the kit's lists and grids in real windows and checks which rows are built, where they
 * stand and what they keep as their items or the view change. Most tests hold the items in a
 * QProperty, assign or modify it, and then read positions, texts and focus back through a
 * WindowDriver. Where building matters, the function that describes a row also records its calls,
 * and the record is cleared before the step under test. Several tests run the same steps over two
 * kinds of container, which have to behave alike.
 */
#include "Core/Observation.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "support/ShownInViewport.h"
#include "support/Views.h"

#include <QTest>

using namespace ui;
using testing::ElementsAre;

namespace {

struct Note {
    int id = 0;
    QString words;
    bool operator==(const Note &) const = default;
};

// Ids run from first to first + count - 1 and the words follow them: notes(5, 60) gives "note 60"
// to "note 64". Tests pass a distant first to get items that cannot be mistaken for those already
// listed.
QList<Note> notes(int count, int first = 0)
{
    QList<Note> made;
    for (int id = first; id < first + count; ++id)
        made.append({id, u"note %1"_s.arg(id)});
    return made;
}

/// Rows of three different heights.
View noteRow(Live<Note> note)
{
    // The space under the words is 0, 20 or 40 by the id, so a list cannot place a distant row by
    // multiplying one height.
    return label(note[&Note::words]).padding(0, 0, 0, note->id % 3 * 20).fillWidth();
}

TEST(KitLists, ForEachKeepsRowsAndTheirFocusWhileItemsMove)
{
    QProperty<QList<Note>> items(notes(3));
    WindowDriver window(
        column({forEach(items, [](Live<Note> note) { return textField({}, {.placeholder = note[&Note::words]}); })}));
    window.fill("note 0", "typed");

    // Id 0 moves from first to last under new words, id 1 goes and id 7 comes. The field typed
    // into must follow its id, keeping text and focus while its placeholder changes.
    items = QList<Note>{{2, "note 2"}, {7, "note 7"}, {0, "renamed"}};
    EXPECT_TRUE(window.hasFocus("renamed"));
    EXPECT_THAT(window.texts(), ElementsAre("typed"));
    EXPECT_EQ(window.find("note 1"), nullptr);
    // One step back from the last field reaches the middle one, so the focus order is that of the
    // new items and not that in which the fields were built.
    window.press(Qt::SHIFT | Qt::Key_Tab);
    EXPECT_TRUE(window.hasFocus("note 7"));
}

TEST(KitLists, RowsByValueAreRebuiltOnlyWhenTheyChangeAndKeysMayRepeat)
{
    for (const bool lazy : {false, true}) {
        QProperty<QList<Note>> items(QList<Note>{{1, "a"}, {1, "b"}, {2, "c"}});
        QStringList built;
        // Taking the note by value, not as a Live one, means that changed words need a new row;
        // each build leaves its words in the record.
        const auto describe = [&](const Note &note) { return label(built.emplace_back(note.words)); };
        WindowDriver window(lazy ? lazyList(items, describe) : column({forEach(items, describe)}));

        // Two items have the id 1. Only the second changes, so "B" alone may be added to the
        // record and the first must keep its row.
        modify(items, [](auto &list) { list[1].words = "B"; });
        EXPECT_THAT(window.texts(), ElementsAre("a", "B", "c"));
        EXPECT_THAT(built, ElementsAre("a", "b", "c", "B"));
        items = QList<Note>();
        EXPECT_THAT(window.texts(), ElementsAre());
    }
}

TEST(KitLists, LazyListBuildsWhatIsInSightAndStaysPutWhenRowsChangeAbove)
{
    QProperty<QList<Note>> items(notes(10'000));
    const Scroller scroller;
    WindowDriver window(lazyList(items, noteRow, {.spacing = 4, .scroll = {.scroller = scroller}}), {300, 400});
    scroller.scrollTo("5000", Align::Top);
    EXPECT_EQ(window.boundsOf("note 5000").top(), 0);
    // Of 10,000 rows only those near the 400 points in sight may exist, even after a jump to the
    // middle.
    EXPECT_LT(window.texts().size(), 25);

    // Into rows whose heights were only guessed.
    window.wheel("note 5000", -3);
    const int top = window.boundsOf("note 5000").top();
    // Three notches of the wheel at 84 points each, 252 in all. The rows above get their real
    // heights on the way, and correcting the guesses must not add to the movement.
    EXPECT_EQ(top, 3 * 84);

    // Ten rows go from the start and 50 come in their place, so note 5000 moves from index 5000 to
    // 5040 while it has to stay still on the screen.
    items = notes(50, 20'000) + items.value().mid(10);
    EXPECT_EQ(window.boundsOf("note 5000").top(), top);

    scroller.scrollToBottom();
    // QRect::bottom() is top + height - 1, hence 399 in a view 400 high. 9999 % 3 is 0, so no
    // padding lies under these words.
    EXPECT_EQ(window.boundsOf("note 9999").bottom(), 399);
}

TEST(KitLists, PinnedListFollowsItsEndUntilTheUserScrollsAway)
{
    for (const bool lazy : {true, false}) {
        QProperty<QList<Note>> items(notes(60));
        QProperty<bool> pinned(true);
        // Stands after the last row, so its bottom edge tells whether the view is at its end
        // however tall the last note has grown.
        const View end = label("end");
        WindowDriver window(lazy ? lazyList(items, noteRow, {.footer = end, .scroll = {.pinnedToBottom = pinned}})
                                 : scroll(column({forEach(items, noteRow), end}), {.pinnedToBottom = pinned}),
            {300, 400});
        // Makes the last note taller without adding an item, as text that arrives bit by bit does.
        const auto stream = [&] { modify(items, [](auto &list) { list.last().words += "\nmore"; }); };

        stream();
        EXPECT_EQ(window.boundsOf("end").bottom(), 399);

        window.wheel("note 55", -1);
        // The list writes to the property as well as reading it: scrolling away clears it, and
        // scrolling back to the end sets it again.
        EXPECT_FALSE(pinned);
        const QRect reading = window.boundsOf("note 55");
        stream();
        items = items.value() + notes(5, 60);
        EXPECT_EQ(window.boundsOf("note 55"), reading);

        window.wheel("note 55", 20);
        EXPECT_TRUE(pinned);
        // Away from the end once more, so that setting the property from outside is what has to
        // bring the view back.
        window.wheel("end", -20);
        pinned = true;
        EXPECT_EQ(window.boundsOf("end").bottom(), 399);
    }
}

TEST(KitLists, PinnedListHoldsStillWhileTextIsBeingSelected)
{
    QProperty<QList<Note>> items(notes(60));
    QProperty<bool> pinned(true);
    WindowDriver window(lazyList(items, noteRow, {.scroll = {.pinnedToBottom = pinned}}).selectable(), {300, 400});
    const QRect selected = window.boundsOf("note 55");
    window.hover("note 55");
    // Pressed and not yet released, so the selection is still under way when the new rows arrive.
    QTest::mousePress(window.window().windowHandle(), Qt::LeftButton, {}, selected.center());

    items = items.value() + notes(5, 60);
    EXPECT_EQ(window.boundsOf("note 55"), selected);
    QTest::mouseRelease(window.window().windowHandle(), Qt::LeftButton, {}, selected.center());
    // Letting go does not make the list jump to its new end: the pin has been given up and the
    // reader stays at the selected text.
    EXPECT_FALSE(pinned);
}

TEST(KitLists, ContentFadesOnlyAtAnEndWithMoreBeyondIt)
{
    const Scroller scroller;
    WindowDriver window(
        scroll(rectangle(Theme::black).height(2000), {.scroller = scroller}).background(Theme::white), {200, 200});
    // The content is plain black on white, so any other colour at the middle of a line means that
    // the fade has mixed in the background.
    const auto isFadedAt = [&](int y) { return window.picture().pixelColor(100, y) != Qt::black; };
    EXPECT_THAT((QList{isFadedAt(0), isFadedAt(199)}), ElementsAre(false, true));
    scroller.scrollToBottom();
    EXPECT_THAT((QList{isFadedAt(0), isFadedAt(199)}), ElementsAre(true, false));
}

TEST(KitLists, LazyGridFitsItsColumnsToTheWidth)
{
    WindowDriver window(
        lazyGrid(notes(1000), noteRow, {.minWidth = 100, .maxWidth = 150}, {.spacing = 10}), {320, 300});
    // Three columns need 3 * 100 + 2 * 10 = 320 points, just what there is, and the third starts
    // at 2 * (100 + 10) = 220.
    EXPECT_EQ(window.boundsOf("note 2").topLeft(), QPoint(220, 0));
    // One point less leaves room for two columns, so note 2 begins the second line. Each could be
    // (319 - 10) / 2 = 154 wide, but the maximum holds it at 150.
    window.resize({319, 300});
    EXPECT_EQ(window.boundsOf("note 2").left(), 0);
    EXPECT_EQ(window.boundsOf("note 1").width(), 150);
}

TEST(KitLists, RowsWhoseItemsComeBackAreShownAsTheyWereOrAsTheyAreNow)
{
    for (const bool grid : {false, true}) {
        QProperty<QList<Note>> items(notes(12));
        QStringList built;
        const auto describe = [&](const Note &note) { return label(built.emplace_back(note.words)).frame(90, 40); };
        WindowDriver window(grid ? lazyGrid(items, describe, {.minWidth = 90, .maxWidth = 90}, {.spacing = 10})
                                 : lazyList(items, describe, {.spacing = 10}),
            {300, 2000});
        const QRect shown = window.boundsOf("note 7");
        // All 12 rows fit into the 2000 points of height and are built by now; what is recorded
        // from here on comes from the changes below.
        built.clear();

        // A search that narrows the list, and is taken back; one item changes meanwhile.
        items = notes(6);
        EXPECT_EQ(window.find("note 7"), nullptr);
        QList<Note> back = notes(12) + notes(1, 40);
        back[9].words = "renamed";
        items = back;
        EXPECT_EQ(window.boundsOf("note 7"), shown);
        EXPECT_TRUE(window.shows("renamed"));
        // Notes 6, 7, 8, 10 and 11 come back unchanged and must not be described again, only the
        // renamed one and the new one.
        EXPECT_THAT(built, ElementsAre("renamed", "note 40"));
    }
}

TEST(KitLists, RowsStayWithTheirItemsWhenAListLosesOrGainsSomeBetweenOthers)
{
    for (const bool grid : {false, true}) {
        QProperty<QList<Note>> items(notes(8));
        QStringList built;
        const auto describe = [&](const Note &note) {
            // The question mark tells the field from the label beside it, so that a search for one
            // does not find the other.
            return column({label(built.emplace_back(note.words)), textField({}, {.placeholder = note.words + u'?'})})
                .frame(90, 60);
        };
        WindowDriver window(grid ? lazyGrid(items, describe, {.minWidth = 90, .maxWidth = 90}, {.spacing = 10})
                                 : lazyList(items, describe, {.spacing = 10}),
            {300, 2000});
        const auto only = [](std::initializer_list<int> ids) {
            QList<Note> kept;
            for (const int id : ids)
                kept.append(notes(1, id));
            return kept;
        };
        // Note 6 stays in the list through all the steps, so its field must never lose the focus.
        window.fill("note 6?", "typed");
        built.clear();

        // Lost between others, gained between others, and both at once: the rows that stay are neither built again
        // nor set aside, which would take the focus from the field being typed into.
        const struct {
            QList<Note> now;
            QStringList newlyBuilt;
        } steps[] = {
            {only({0, 1, 4, 6, 7}), {}},
            {only({0, 1, 3, 4, 40, 6, 7}), {"note 40"}},
            {only({1, 3, 41, 4, 40, 6, 7}), {"note 41"}},
        };
        for (const auto &[now, newlyBuilt] : steps) {
            items = now;
            // In the list's order, reading across each line of the grid.
            for (qsizetype i = 1; i < now.size(); ++i) {
                // Pairs compare the top first and the left only between equals: the order of
                // reading in a grid, and plain top to bottom in a list.
                const QRect before = window.boundsOf(now[i - 1].words), after = window.boundsOf(now[i].words);
                EXPECT_TRUE(std::pair(before.top(), before.left()) < std::pair(after.top(), after.left()))
                    << now[i].words.toStdString();
            }
            // Note 3 is lost in the first step and returns in the second, where only note 40
            // counts as new: its row was kept meanwhile.
            EXPECT_EQ(built, newlyBuilt);
            EXPECT_TRUE(window.hasFocus("note 6?"));
            built.clear();
        }
        EXPECT_EQ(window.find("note 0"), nullptr);
    }
}

TEST(KitLists, AGridThatScrollsBuildsTheLinesComingIntoSightOverTheStepsBefore)
{
    int built = 0;
    const auto describe = [&](const Note &note) {
        ++built;
        return label(note.words).frame(90, 100);
    };
    WindowDriver window(lazyGrid(notes(3000), describe, {.minWidth = 90, .maxWidth = 90}, {.spacing = 10}), {300, 400});
    ScrollArea *area = nullptr;
    // Starts at the innermost widget under the point and climbs through its parents until one is
    // the scroll area; if none is, area stays null and the assertion ends the test.
    for (QWidget *widget = window.window().childAt(5, 5); widget && !area; widget = widget->parentWidget())
        area = dynamic_cast<ScrollArea *>(widget);
    ASSERT_NE(area, nullptr);
    int most = 0;
    int stepsBuildingTwo = 0;
    for (int step = 0; step < 200; ++step) {
        built = 0;
        area->scrollTo(area->position() + 40);
        settle();
        most = std::max(most, built);
        stepsBuildingTwo += built == 2 ? 1 : 0;
        // Lines are 100 + 10 points apart and hold three cards. At position 200 the topmost line
        // is 200 / 110 = 1, which starts with note 3 at 110 - 200 = -90. The division has to come
        // first, as it drops the remainder.
        ASSERT_EQ(window.boundsOf(u"note %1"_s.arg(area->position() / 110 * 3)).top(),
            area->position() / 110 * 110 - area->position());
    }
    // A line of three at once in the step that shows it would be three.
    EXPECT_EQ(most, 2);
    // Each step brings 1.1 rows within reach: most build one, and a step that builds two makes up for the rest. Two at
    // a step until the rows ahead are all built, and then none, would be two in every third step.
    EXPECT_LT(stepsBuildingTwo, 200 / 5);
}

// Qt asks the display server where the pointer is whenever a widget is shown while the pointer is over the window, and
// waits for the answer behind all that the server has still to draw, the copy of the scrolled content first.
TEST(KitLists, AGridThatScrollsShowsNoWidgetButTheCardsThatItBuilds)
{
    int built = 0;
    const auto describe = [&](const Note &note) {
        ++built;
        return label(note.words).padding(10).frame(90, 100).desktopCard(Theme::Radius::card);
    };
    WindowDriver window(lazyGrid(notes(3000), describe, {.minWidth = 90, .maxWidth = 90}, {.spacing = 10}), {300, 400});
    ScrollArea *area = nullptr;
    for (QWidget *widget = window.window().childAt(5, 5); widget && !area; widget = widget->parentWidget())
        area = dynamic_cast<ScrollArea *>(widget);
    ASSERT_NE(area, nullptr);
    ShownInViewport shown(*area);
    int builtMeanwhile = 0;
    for (int step = 0; step < 60; ++step) {
        // By then the first cards have left the rows kept around the viewport.
        if (step == 20)
            shown.count = builtMeanwhile = 0;
        built = 0;
        area->scrollTo(area->position() + 40);
        settle();
        builtMeanwhile += built;
    }
    // Without this the comparison below would also hold if nothing were built. The 40 steps
    // counted cover 1600 points, about 14 lines of three cards.
    EXPECT_GT(builtMeanwhile, 20);
    // The shadow of each card that comes is cast on a canvas that the shadow of one gone has left, shown already.
    EXPECT_EQ(shown.count, builtMeanwhile);
    const QRect words = window.boundsOf(u"note %1"_s.arg((area->position() / 110 + 1) * 3));
    const QPoint underCard(words.left() + 30, words.top() + 100 + 3);
    // Darker than the bare background, so the card's shadow is really drawn there and not merely
    // left out to save showing a widget.
    EXPECT_LT(window.picture().pixelColor(underCard).lightness(), Theme::background.resolve().lightness());
}

TEST(KitLists, AListBesideItsDetailNarrowsToOneColumnAndKeepsItsRows)
{
    QProperty<std::optional<int>> selected;
    const auto card = [&](Live<Note> note) {
        return selectableCard(
            label(note[&Note::words]).padding(10), [&selected, note] { return selected.value() == note->id; },
            [&selected, note] { selected = note->id; });
    };
    // The fallback of -1 gives the label something to say should it be evaluated while nothing is
    // selected.
    const View detail = [&] { return label(u"detail of %1"_s.arg(selected.value().value_or(-1))); };
    WindowDriver window(listDetail(notes(1000), card, [&] { return selected.value().has_value(); }, detail,
                            {.columnWidth = 200, .grid = {.minWidth = 150, .maxWidth = 300}, .list = {.spacing = 10}}),
        {700, 400});
    EXPECT_EQ(window.boundsOf("note 2").top(), window.boundsOf("note 0").top());
    // Kept to compare addresses later: the same widget has to serve in the grid, in the single
    // column and in the grid again.
    const QWidget *row = &window.get("note 4");

    window.click("note 4");
    ASSERT_EVENTUALLY(window.shows("detail of 4"));
    EXPECT_TRUE(window.isSelected("note 4"));
    EXPECT_EQ(window.boundsOf("note 1").left(), window.boundsOf("note 0").left());
    EXPECT_LT(window.boundsOf("note 4").right(), window.boundsOf("detail of 4").left());
    // The column is 200 wide, and at most 10 more may lie between it and the detail.
    EXPECT_LE(window.boundsOf("detail of 4").left(), 210);
    EXPECT_EQ(&window.get("note 4"), row);

    selected = std::nullopt;
    // Matches the start that every detail text shares, so no detail may be left, whichever note it
    // belongs to.
    ASSERT_EVENTUALLY(!window.shows("detail of"));
    EXPECT_EQ(window.boundsOf("note 2").top(), window.boundsOf("note 0").top());
    EXPECT_EQ(&window.get("note 4"), row);
}

TEST(KitLists, AHeaderBesideTheDetailLinesUpWithTheCards)
{
    const auto card = [](Live<Note> note) {
        return row({label(note[&Note::words])}).padding(10).desktopCard(Theme::Radius::card);
    };
    const View header = row({label(u"filters"_s)}).padding(10).fillWidth().desktopCard(Theme::Radius::card);
    WindowDriver window(
        listDetail(notes(10), card, true, [] { return label(u"detail"_s); },
            {.columnWidth = 240, .list = {.spacing = 10, .padding = {24, 12, 16, 12}}, .header = header}),
        {700, 400});
    EXPECT_EQ(window.boundsOf("filters").left(), window.boundsOf("note 0").left());
    // The list's left padding of 24 and the card's own 10. The header is given only the 10, so the
    // other 24 must come from the list's padding.
    EXPECT_EQ(window.boundsOf("filters").left(), 24 + 10);
}

} // namespace
