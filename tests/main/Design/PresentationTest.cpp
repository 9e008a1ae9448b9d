/*
 * Drives views in a test window and checks what appears over them or moves within them: sheets,
 * menus, popovers, dialogs, scroll bars and animated changes. A test builds a view bound to
 * observable state, then sends input or sets that state, and reads texts, bounds and focus back
 * from the window. The binding runs both ways: setting a property opens a sheet, and Escape writes
 * false back into it. State that a view captures by reference is declared before the window, so it
 * outlives it. The KitPresentation tests check results at once, while the KitMotionOnDesktop tests
 * wait for movement to end.
 */
#include "Design/Kit.h"
#include "support/Views.h"

#include <QScrollBar>

#include <ranges>

using namespace ui;
using testing::ElementsAre;

namespace {

TEST(KitPresentation, ASheetKeepsPointerFocusAndShortcutsFromWhatIsBehind)
{
    QProperty<bool> open;
    QStringList log;
    const auto button = [&](const char *title) {
        // `title` is copied into the handler, because the parameter is gone by the time a click or
        // the shortcut runs it. Both buttons claim Return, so the log tells which one answered.
        return primaryButton(title).onClick([&log, title] { log << title; }).shortcut(Qt::Key_Return);
    };
    const View sheet = column({textField({}, {.placeholder = "Name"}), button("Save")}).padding(20);
    WindowDriver window(
        column({textField({}, {.placeholder = "Search"}), button("Behind")}).fill(Align::Top).sheet(open, sheet));
    // Taken while the sheet is closed; the click on this point comes once the sheet is over it.
    const QPoint behind = window.boundsOf("Behind").center();
    window.click("Search");

    open = true;
    EXPECT_TRUE(window.hasFocus("Name"));
    // Two Tabs must end on Name again: focus stays among the sheet's controls and doesn't pass on
    // to Search.
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Tab);
    EXPECT_TRUE(window.hasFocus("Name"));
    window.press(Qt::Key_Return);
    window.clickAt(behind);
    // One entry covers two checks: Return reached Save alone, and the click at the covered button
    // logged nothing.
    EXPECT_THAT(log, ElementsAre("Save"));

    window.press(Qt::Key_Escape);
    EXPECT_FALSE(open);
    EXPECT_TRUE(window.hasFocus("Search"));
}

TEST(KitPresentation, EscapeClosesOnlyTheTopmostAndOverlaysGoWithTheirOwner)
{
    QProperty<bool> present(true);
    const View sheet = secondaryButton("More").menu([] { return QList<MenuItem>{{"Rename", [] {}}}; }).padding(40);
    WindowDriver window(when(present, label("Page").sheet(State<bool>(true), sheet)));
    window.click("More");
    // The menu is open over the sheet here. Rename has to go while More stays, so a single Escape
    // takes away one layer.
    window.press(Qt::Key_Escape);
    EXPECT_THAT(window.texts(), ElementsAre("Page", "More"));

    window.click("More");
    // Removes the page while its sheet and the menu above that are both open; neither may be left
    // behind.
    present = false;
    EXPECT_THAT(window.texts(), ElementsAre());
}

TEST(KitPresentation, APopoverFollowsItsAnchor)
{
    QProperty<int> inset(100);
    const View anchor = label("Anchor").popover(State<bool>(true), label("Hint").padding(10));
    WindowDriver window(row({anchor}).padding([&] { return QMargins(0, inset, 0, 0); }).fill(Align::Top));
    const QPoint start = window.boundsOf("Hint").center();

    window.resize(window.window().size() + QSize(200, 0));
    // The row is centred across the window, so 200 more pixels of width move the anchor, and the
    // hint with it, by 100.
    EXPECT_EQ(window.boundsOf("Hint").center(), start + QPoint(100, 0));
    inset = 150;
    // Offsets add up from `start`: 100 across from the resize, and 150 - 100 = 50 down from the
    // inset.
    EXPECT_EQ(window.boundsOf("Hint").center(), start + QPoint(100, 50));
}

TEST(KitPresentation, ADialogRunsItsActionWhileItsSubjectIsStillSet)
{
    QProperty<std::optional<QString>> doomed(u"Resume"_s);
    QStringList log;
    WindowDriver window(label("Page").dialog(presence(doomed),
        {
            .title = [&] { return u"Delete %1?"_s.arg(doomed.value().value()); },
            .buttons = {{"Cancel", [&] { log << "kept"; }, ButtonRole::Cancel},
                {"Delete", [&] { log << doomed.value().value(); }, ButtonRole::Destructive}},
        }));
    // Return must not set off the destructive button: the dialog stays, and the log checked below
    // has no entry for it.
    window.press(Qt::Key_Return);
    EXPECT_TRUE(window.shows("Delete Resume?"));
    window.press(Qt::Key_Escape);
    doomed = u"Letter"_s;
    // The action reads `doomed` itself, and `value()` throws on an empty optional, so the subject
    // may be cleared only after the action has run.
    window.click("Delete");
    EXPECT_THAT(log, ElementsAre("kept", "Letter"));
    EXPECT_THAT(window.texts(), ElementsAre("Page"));
}

TEST(KitPresentation, APopoverFlipsToFitAndClosesOnAClickBesideIt)
{
    QProperty<bool> open(true);
    // The spacer pushes the anchor to the bottom edge, which leaves no room for a tip 100 high
    // beneath it.
    WindowDriver window(
        column({spacer(), label("Anchor").popover(open, label("Tip").frame(200, 100))}).fill(Align::Trailing));
    const QRect tip = window.boundsOf("Tip");
    EXPECT_LT(tip.bottom(), window.window().height() - 16);
    EXPECT_TRUE(window.window().rect().contains(tip));

    window.clickAt(tip.center());
    EXPECT_TRUE(open);
    window.clickAt({5, 5});
    EXPECT_FALSE(open);
}

TEST(KitPresentation, AMenuReachesBeyondALowWindow)
{
    QProperty<QString> chosen;
    const QList<Option> options{
        {"a", verbatim("First")}, {"b", verbatim("Second")}, {"c", verbatim("Third")}, {"d", verbatim("Fourth")}};
    WindowDriver window(picker(options, chosen).accessibleName("Picker"), {300, 60});
    window.click("Picker");
    // The window is 60 high, so a top beyond 60 lies wholly below its lower edge.
    EXPECT_GT(window.boundsOf("Fourth").top(), 60);
    window.click("Fourth");
    EXPECT_THAT(window.texts(), ElementsAre("Fourth"));
}

TEST(KitPresentation, ASheetsScrollBarLeavesItsFieldsUncoveredOnlyWhileItScrolls)
{
    for (const int fields : {3, 30}) {
        Views rows;
        for (int index = 0; index < fields; ++index)
            rows.push_back(textField({}, {.placeholder = u"Field %1"_s.arg(index + 1)}).fillWidth());
        QProperty<bool> open(true);
        const View sheet = scroll(column(rows).spacing(10)).padding(22).frame(420, 360);
        WindowDriver window(label("Behind").fill().sheet(open, sheet), {900, 640});
        // The box around the field's text.
        const QWidget &box = *window.get(u"Field 1"_s).parentWidget();
        // Goes through global coordinates to express the box in the window's own, the same way as
        // the bar below, so that their edges can be compared.
        const QRect field{window.window().mapFromGlobal(box.mapToGlobal(QPoint())), box.size()};
        const QList<QScrollBar *> bars = window.window().findChildren<QScrollBar *>();
        const auto shown = std::ranges::find_if(bars, [](const QScrollBar *bar) { return bar->isVisible(); });
        if (fields == 3) {
            // Nothing scrolls, so the fields keep the sheet's whole width.
            EXPECT_EQ(shown, bars.end());
            EXPECT_EQ(field.width(), 420 - 2 * 22);
            continue;
        }
        // Stops the test before the end iterator would be dereferenced.
        ASSERT_NE(shown, bars.end());
        const QRect bar{window.window().mapFromGlobal((*shown)->mapToGlobal(QPoint())), (*shown)->size()};
        EXPECT_LE(field.right(), bar.left()) << "the bar covers the field's edge";
    }
}

TEST(KitPresentation, TypingInAScrollingSheetLeavesItsFieldsTheirWidth)
{
    // Each pass placed the content at the whole width and then again beside the bar, so every key laid out every text
    // of a long sheet twice, at two widths: typing in the job editor lagged for seconds.
    QProperty<QString> typed;
    // The label repeats what is typed, so each key changes the content beside the field as well
    // and calls for a new layout.
    Views rows{textField(typed, {.placeholder = u"Field 1"_s}).fillWidth(), label([&] { return typed.value(); })};
    for (int index = 1; index < 30; ++index)
        rows.push_back(textField({}, {.placeholder = u"Field %1"_s.arg(index + 1)}).fillWidth());
    QProperty<bool> open(true);
    const View sheet = scroll(column(rows).spacing(10)).padding(22).frame(420, 360);
    WindowDriver window(label("Behind").fill().sheet(open, sheet), {900, 640});
    QWidget &box = *window.get(u"Field 2"_s).parentWidget();
    const int settledWidth = box.width();

    struct Resizes : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Adds one for a resize and nothing for other events. Counting catches a box that is
            // resized and then put back, which comparing the final width alone would miss.
            count += event->type() == QEvent::Resize;
            return false;
        }
    } resizes;
    box.installEventFilter(&resizes);
    window.fill(u"Field 1"_s, u"Typed one key at a time"_s);
    EXPECT_EQ(resizes.count, 0);
    EXPECT_EQ(box.width(), settledWidth);
}

TEST(KitPresentation, AContextMenuMayDeleteItsOwnRow)
{
    QProperty<bool> present(true);
    // The action removes the row that owns the open menu, so the menu must survive its owner going
    // away in the middle of the call.
    const MenuItems items = [&] { return QList<MenuItem>{{"Delete", [&] { present = false; }}}; };
    WindowDriver window(when(present, row({label("Chat")}).contextMenu(items)));
    window.rightClick("Chat");
    window.click("Delete");
    EXPECT_THAT(window.texts(), ElementsAre());
}

TEST(KitMotionOnDesktop, AnimationsEndWhereTheirTargetIs)
{
    QProperty<bool> shown(true);
    WindowDriver window(row({label("Sidebar").width(200).revealed(shown, Align::Leading), label("Page").fillWidth()}));
    shown = false;
    // Both conditions must hold together: the sidebar is gone, and the page has taken over its 200
    // pixels.
    ASSERT_EVENTUALLY(!window.find("Sidebar") && window.boundsOf("Page").left() == 0);
    shown = true;
    ASSERT_EVENTUALLY(window.boundsOf("Page").left() == 200);
}

TEST(KitMotionOnDesktop, AListGlidesAwayFromItsEndAndBack)
{
    QProperty<bool> pinned(true);
    WindowDriver window(scroll(column({gap(2000), label("End")}), {.pinnedToBottom = pinned}));
    const int bottom = window.boundsOf("End").bottom();
    window.wheel("End", -2);
    // Scrolling up moves the content down: two wheel steps of 84 pixels put the end 168 lower.
    ASSERT_EVENTUALLY(window.boundsOf("End").bottom() == bottom + 2 * 84);
    EXPECT_FALSE(pinned);
    // Scrolling away cleared the flag; setting it again is what brings the list back to its end.
    pinned = true;
    ASSERT_EVENTUALLY(window.boundsOf("End").bottom() == bottom);
}

} // namespace
