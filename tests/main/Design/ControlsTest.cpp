/*
 * Builds one or a few controls in a WindowDriver, works them by pointer, key, clipboard, drop or
 * accessibility call, and checks the bound values and what the window then shows. The properties
 * that a view is bound to are declared before its window, so they outlive it. Steps within a test
 * build on one another: a count or value checked late includes the effect of the earlier gestures.
 * Where a change may take effect later, a test calls settle() or waits with ASSERT_EVENTUALLY
 * before it reads.
 */
#include "Design/Composer/Composer.h"
#include "Design/Kit.h"
#include "Platform/Clipboard.h"
#include "support/Views.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <ranges>

using namespace ui;
using testing::ElementsAre;

namespace {

// The ids are what a bound property holds and the labels are what the window shows. The filter
// menu test needs "xl" to stay out of this list.
const QList<Option> sizes{{"s", verbatim("Small")}, {"m", verbatim("Medium")}, {"l", verbatim("Large")}};

TEST(KitControls, AButtonThatAppearsWhileDisabledStillHasItsName)
{
    // Starts false, so the button does not exist when the row is disabled; it is built later,
    // beneath a parent that is already disabled.
    QProperty<bool> offered;
    WindowDriver window(row({label("Busy"), when(offered, primaryButton("Retry").onClick([] {}))}).disabled(true));
    offered = true;
    EXPECT_TRUE(window.find("Retry"));
}

TEST(KitControls, ButtonsAnswerPointerKeyboardAndScreenReaderUnlessDisabled)
{
    QProperty<bool> busy;
    int saves = 0;
    int opens = 0;
    // The trailing enabled(true) must not cancel disabled(busy): once busy is true the button has
    // to stay off, although the later modifier allows it.
    const View save = primaryButton("Save & Close").onClick([&] { ++saves; }).disabled(busy).enabled(true);
    // The card around the button takes clicks too. Its counter shows whether a click meant for the
    // button also reaches the card.
    WindowDriver window(row({label("Card"), save}).padding(20).onClick([&] { ++opens; }));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&window.get("Save & Close"));
    // Taken as a point so that the button can still be clicked by position once it is disabled.
    const QPoint middle = window.boundsOf("Save & Close").center();

    window.click("Save & Close");
    window.drag(middle, {1, 1});
    window.press(Qt::Key_Return);
    // Only the click counts. The drag presses on the button but lets go at (1, 1), in the card's
    // padding of 20, and Return comes before any Tab has moved the focus.
    EXPECT_EQ(saves, 1);
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Space);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Space on the focused button makes 2, and the press action of the accessible object makes 3.
    EXPECT_EQ(saves, 3);

    busy = true;
    window.clickAt(middle);
    window.press(Qt::Key_Space);
    EXPECT_EQ(saves, 3);
    // Zero here covers the whole test: neither the clicks on the button, the drag that ended on
    // the card, nor the click on the disabled button opened the card.
    EXPECT_EQ(opens, 0);
}

TEST(KitControls, TabPassesOverAScrollAreaWithControlsAndRingsABareOneFromOutside)
{
    // The gap makes the content more than 2000 high, so there is something to scroll besides the
    // two links.
    const View links = column({label("First").onClick({}), label("Second").onClick({}), gap(2000)}).spacing(20);
    WindowDriver window(scroll(links.padding(20)));
    // Samples one pixel, 4 to the left of the link at half its height, so the ring must be drawn
    // outside the link's bounds. The padding of 20 leaves room for it there.
    const auto isRinged = [&](const QString &link) {
        const QRect bounds = window.boundsOf(link);
        return window.picture().pixelColor(bounds.left() - 4, bounds.center().y()) == Theme::focusRing.resolve();
    };
    window.press(Qt::Key_Tab);
    // The very first Tab must land on a link. If the scroll area took a stop of its own, both
    // samples would be false here.
    EXPECT_THAT((QList{isRinged("First"), isRinged("Second")}), ElementsAre(true, false));
    window.press(Qt::Key_Tab);
    EXPECT_THAT((QList{isRinged("First"), isRinged("Second")}), ElementsAre(false, true));
}

TEST(KitControls, WhatSlidesAwayFromAStillPointerLosesItsHover)
{
    QProperty<int> shift(0);
    const State<bool> hovered;
    // The clear rectangle shares the layers with the label but ignores the pointer, so hover has
    // to reach the label in spite of it.
    WindowDriver window(
        layers({label("Tab").readHover(hovered).offset(shift, 0), rectangle(Theme::clear).ignoresPointer()}));
    window.hover("Tab");
    ASSERT_TRUE(hovered());
    // The label moves and the pointer does not, so no mouse movement announces the change. The
    // hover may therefore end a little later, which is why the check waits.
    shift = 100;
    ASSERT_EVENTUALLY(!hovered());
}

TEST(KitControls, FieldsFollowTheirBindingAndSubmitOnReturn)
{
    QProperty<QString> code;
    QProperty<QString> reply;
    QProperty<bool> replyFocused;
    QStringList sent;
    // Reads go straight to code, while writes pass through the setter, which keeps the first four
    // characters.
    const Binding<QString> digits(code, [&](const QString &typed) { code = typed.left(4); });
    WindowDriver window(column({
        textField(digits, {.placeholder = "Code"}).autofocus(),
        textEditor(reply,
            {.placeholder = "Reply",
                .maxLines = 3,
                .onSubmit =
                    [&] {
                        // The text is recorded before the property is emptied; the other way
                        // round, an empty string would be sent.
                        sent << reply.value();
                        reply = QString();
                    }})
            .focused(replyFocused),
    }));

    // autofocus() brings the typing here without a click. Of "123456" the setter stores "1234",
    // and the field must show that stored value rather than the keys typed.
    window.type("123456");
    EXPECT_THAT(window.texts(), ElementsAre("1234"));

    // The focus binding works both ways: writing true moves the focus into the editor, and the
    // click on the other field at the end writes false back.
    replyFocused = true;
    // Measured while the editor is empty, as the height to which it must return after sending.
    const int oneLine = window.boundsOf("Reply").height();
    window.type("你好");
    // With Shift, Return adds a line and sends nothing; the plain Return below submits. The text
    // that arrives therefore holds one line break, and the editor is taller in between.
    window.press(Qt::SHIFT | Qt::Key_Return);
    window.type("there");
    EXPECT_GT(window.boundsOf("Reply").height(), oneLine);
    window.press(Qt::Key_Return);
    EXPECT_THAT(sent, ElementsAre("你好\nthere"));
    EXPECT_EQ(window.boundsOf("Reply").height(), oneLine);

    window.click("Code");
    EXPECT_FALSE(replyFocused);
}

TEST(KitControls, AnInputMethodsCandidatesFollowAFieldThatIsPushedDown)
{
    QProperty<bool> showsBanner;
    // The banner is hidden at first, so the field sits at the top and moves down only when
    // showsBanner turns true.
    WindowDriver window(column({
        when(showsBanner, rectangle(Theme::surface).height(200)),
        textField({}, {.placeholder = "Name"}),
    }));
    window.click("Name");
    const QRect before = window.boundsOf("Name");

    showsBanner = true;
    const QRect after = window.boundsOf("Name");
    // The old and new places must not overlap. Otherwise a cursor rectangle left at the old place
    // could still lie within the new bounds and the last check would prove nothing.
    ASSERT_FALSE(after.intersects(before));
    EXPECT_TRUE(after.contains(QGuiApplication::inputMethod()->cursorRectangle().center().toPoint()));
}

TEST(KitControls, PastingFromAnEmptyClipboardChangesNothing)
{
    const State<QString> draft("kept");
    // The mime data offers no format at all, which is not the same as offering an empty text. The
    // clipboard takes ownership of the object.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    // Both editors are bound to the same draft, so a paste that cleared it in either one would
    // show.
    for (const View &editor : {textEditor(draft, {}), composer(draft, {})}) {
        WindowDriver window(editor);
        window.window().findChild<QTextEdit *>()->paste();
        EXPECT_EQ(draft(), "kept");
    }
}

TEST(KitControls, ValueControlsStayWithinTheirRange)
{
    QProperty<double> level(2);
    QProperty<int> count(19);
    QProperty<bool> on;
    WindowDriver window(column({slider(level, {.maximum = 10, .step = 2, .name = "Level"}), stepper(count, 3, 20),
                                   toggle(on, label("Record"))})
            .padding(40));

    const QRect track = window.boundsOf("Level");
    // The drag ends 30 beyond the right end of the track, and the value must stop at the maximum
    // of 10. One step of 2 to the left then gives 8.
    window.drag(track.center(), track.topRight() + QPoint(30, 0));
    EXPECT_EQ(level.value(), 10);
    window.press(Qt::Key_Left);
    EXPECT_EQ(level.value(), 8);

    window.click("Increase");
    // From 19 one click reaches the upper limit of 20, and at the limit the button must be
    // disabled.
    EXPECT_EQ(count.value(), 20);
    EXPECT_FALSE(window.isEnabled("Increase"));

    window.click("Record");
    EXPECT_TRUE(on && window.isSelected("Record"));
}

TEST(KitControls, SlidersAndSteppersAreReadAndSetByScreenReaders)
{
    QProperty<double> level(2);
    QProperty<int> days(30);
    // Gives the slider its spoken value, such as "Level 6". The stepper has no such function and
    // is read as the bare number.
    const auto spokenLevel = [](double now) { return u"Level %1"_s.arg(now); };
    WindowDriver window(column({slider(level, {.minimum = 0, .maximum = 10, .step = 2, .spoken = spokenLevel}),
        stepper(days, 1, 35, label("Days"), 5)}));
    const QList<QAccessibleInterface *> objects = accessibleObjects(window.window());
    // Returns null when no object has the role, which the ASSERT in the loop turns into a failure
    // naming that role.
    const auto find = [&](QAccessible::Role role) {
        const auto found = std::ranges::find(objects, role, &QAccessibleInterface::role);
        return found == objects.end() ? nullptr : *found;
    };
    struct Case {
        QAccessible::Role role;
        double minimum, maximum, step, before;
        QString spokenBefore;
        double wanted, after;
        QString spokenAfter;
        std::function<double()> value;
    };
    // The cases run in order on one window, so each starts from the value that the one before it
    // left. The slider takes 6.9 to 6, as 6 is the nearest multiple of 2, cuts 99 to 10 and
    // ignores NaN. The stepper counts its steps of 5 from the minimum: 1, 6, 11, 16, so 14 goes to
    // 16, and -3 is raised to 1.
    const Case cases[] = {
        {QAccessible::Slider, 0, 10, 2, 2, "Level 2", 6.9, 6, "Level 6", [&] { return level.value(); }},
        {QAccessible::Slider, 0, 10, 2, 6, "Level 6", 99, 10, "Level 10", [&] { return level.value(); }},
        {QAccessible::Slider, 0, 10, 2, 10, "Level 10", std::nan(""), 10, "Level 10", [&] { return level.value(); }},
        {QAccessible::SpinBox, 1, 35, 5, 30, "30", 14, 16, "16", [&] { return double(days.value()); }},
        {QAccessible::SpinBox, 1, 35, 5, 16, "16", -3, 1, "1", [&] { return double(days.value()); }},
    };
    for (const Case &test : cases) {
        QAccessibleInterface *control = find(test.role);
        ASSERT_TRUE(control && control->valueInterface()) << test.role;
        QAccessibleValueInterface *value = control->valueInterface();
        EXPECT_EQ(value->minimumValue().toDouble(), test.minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), test.maximum);
        EXPECT_EQ(value->minimumStepSize().toDouble(), test.step);
        EXPECT_EQ(value->currentValue().toDouble(), test.before);
        EXPECT_EQ(control->text(QAccessible::Value), test.spokenBefore);
        value->setCurrentValue(test.wanted);
        settle();
        // Read from the property itself first, then through the accessible object, so a value that
        // changed on one side only is caught.
        EXPECT_EQ(test.value(), test.after) << test.wanted;
        EXPECT_EQ(value->currentValue().toDouble(), test.after);
        EXPECT_EQ(control->text(QAccessible::Value), test.spokenAfter);
    }
}

TEST(KitControls, AFieldsPlaceholderFollowsTheLanguageAndTheWidth)
{
    const View field = searchField({}, text("搜索岗位、公司或地点", "Search jobs, companies or places")).padding(20);
    // Made before the first change of language, from the language in force when the test starts.
    const ScopedLanguage restore(interfaceLanguage().value());
    // The caret is left out.
    const auto pictureOf = [](WindowDriver &window) {
        // A change of language or size has to be laid out before the picture is taken.
        settle();
        window.window().findChild<QLineEdit *>()->setReadOnly(true);
        return window.picture();
    };
    // The reference for each step: a window newly built in the current language and width, which
    // has no earlier state to carry over.
    const auto fresh = [&](int width) {
        WindowDriver other(field, {width, 80});
        return pictureOf(other);
    };
    interfaceLanguage() = "en";
    WindowDriver window(field, {420, 80});
    const QImage english = pictureOf(window);
    EXPECT_EQ(english, fresh(420));
    interfaceLanguage() = "zh";
    // Shows that the language changes the picture at all; without this the equalities below could
    // hold for a field that never updates.
    EXPECT_NE(pictureOf(window), english);
    EXPECT_EQ(pictureOf(window), fresh(420));
    window.resize({160, 80});
    EXPECT_EQ(pictureOf(window), fresh(160));
    // The language goes back while the field is narrow and the width only afterwards, so the last
    // picture must equal the first with nothing left of the Chinese or the narrow placeholder.
    interfaceLanguage() = "en";
    EXPECT_EQ(pictureOf(window), fresh(160));
    window.resize({420, 80});
    EXPECT_EQ(pictureOf(window), english);
}

TEST(KitControls, AStepperRepeatsWhileHeldAndTakesArrowKeys)
{
    QProperty<int> days(30);
    WindowDriver window(stepper(days, 1, 35, label("Days")));
    const QPoint plus = window.boundsOf("Increase").center();
    // Pressed and not released: the single press has to carry the value from 30 to the limit of
    // 35, which takes five steps of 1.
    QTest::mousePress(window.window().windowHandle(), Qt::LeftButton, {}, plus);
    ASSERT_EVENTUALLY(days == 35);
    QTest::mouseRelease(window.window().windowHandle(), Qt::LeftButton, {}, plus);

    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Down);
    EXPECT_EQ(days.value(), 34);
}

TEST(KitControls, FilterMenuShowsTheFirstOptionForAnUnknownChoiceAndWorksByKeyboard)
{
    // No option has this id, so the menu shows its first label, "Small", without marking it as
    // selected.
    QProperty<QString> size(u"xl"_s);
    WindowDriver window(compactFilterMenu(sizes, size).width(140));
    window.click("Small");
    EXPECT_FALSE(window.isSelected("Small"));
    window.click("Large");
    // Only the new choice is left on show, so the menu has closed and the other labels are gone.
    EXPECT_THAT(window.texts(), ElementsAre("Large"));

    window.press(Qt::Key_Tab);
    // The choice is "l" at this point. Space opens the menu, two Downs end on the second option
    // and Return takes it; the focus must then be on the control, which now reads "Medium".
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        window.press(key);
    EXPECT_EQ(size.value(), "m");
    EXPECT_TRUE(window.hasFocus("Medium"));
}

TEST(KitControls, SectionBarChoosesAnEnumerator)
{
    enum class Tab { Notes, Transcript };
    // Starts at Notes, the enumerator with value zero, so the click on the other section is a real
    // change.
    QProperty<Tab> tab;
    const auto title = [](Tab one) { return one == Tab::Notes ? text("纪要", "Notes") : text("转写", "Transcript"); };
    WindowDriver window(sectionBar(optionsOf({Tab::Notes, Tab::Transcript}, title), choice(tab)));
    window.click("Transcript");
    EXPECT_EQ(tab.value(), Tab::Transcript);
    // The choice is kept by value and not by title: the chosen section must still be selected
    // under its Chinese name.
    interfaceLanguage() = u"zh"_s;
    EXPECT_TRUE(window.isSelected("转写"));
}

TEST(KitControls, ASectionBarWithoutRoomKeepsWordsForTheChosenTabAndThoseWithoutIcons)
{
    QProperty<QString> tab(u"notes"_s);
    QProperty<bool> iconsOnly(true);
    // The first two have an iconly and can do without words. "Plain" has none, so it keeps its
    // label even while iconsOnly is true.
    const QList<Option> tabs{{.id = u"notes"_s, .label = verbatim(u"Notes"_s), .iconly = u"paper"_s},
        {.id = u"heard"_s, .label = verbatim(u"Transcript"_s), .iconly = u"voiceAlt"_s},
        {.id = u"plain"_s, .label = verbatim(u"Plain"_s)}};
    WindowDriver window(sectionBar(tabs, tab, false, iconsOnly));
    EXPECT_THAT(window.texts(), ElementsAre("Notes", "Plain"));
    // The tab is found by its label although that label is not among the texts on show.
    window.click("Transcript");
    EXPECT_EQ(tab.value(), "heard");
    settle();
    // The words move with the choice: "Notes" loses them and "Transcript" gains them.
    EXPECT_THAT(window.texts(), ElementsAre("Transcript", "Plain"));
    iconsOnly = false;
    settle();
    EXPECT_THAT(window.texts(), ElementsAre("Notes", "Transcript", "Plain"));
}

TEST(KitControls, AFittingSectionBarDropsItsWordsOnlyWhileThePageHasNoRoomForThem)
{
    QProperty<QString> tab(u"notes"_s);
    // The last tab names its picture through icon rather than iconly, and it too must give up its
    // words when space is short.
    const QList<Option> tabs{{.id = u"notes"_s, .label = verbatim(u"Meeting notes"_s), .iconly = u"paper"_s},
        {.id = u"heard"_s, .label = verbatim(u"Full transcript"_s), .iconly = u"voiceAlt"_s},
        {.id = u"best"_s, .label = verbatim(u"Highlights"_s), .icon = u"star"_s}};
    WindowDriver window(fittingSectionBar(tabs, tab, {24, 0, 24, 0}));
    window.resize({640, 120});
    settle();
    EXPECT_THAT(window.texts(), ElementsAre("Meeting notes", "Full transcript", "Highlights"));
    window.resize({260, 120});
    settle();
    EXPECT_THAT(window.texts(), ElementsAre("Meeting notes"));
    // The width with words was measured while they showed, so room again brings them back.
    window.resize({640, 120});
    settle();
    EXPECT_THAT(window.texts(), ElementsAre("Meeting notes", "Full transcript", "Highlights"));
}

TEST(KitControls, NoticesOfferOnlyTheActionsThatAreGiven)
{
    // The tags must appear as typed, not turn the word bold.
    QProperty<QString> error(u"<b>Offline</b>"_s);
    WindowDriver window(
        column({dismissibleErrorBanner(error), emptyState({.title = "No Jobs", .actionTitle = "Add Job"})}));
    // The empty state was given a title for its action but no action, so "Add Job" must not be
    // shown.
    EXPECT_THAT(window.texts(), ElementsAre("<b>Offline</b>", "No Jobs"));
    // Dismissing the banner takes its message away and leaves the empty state as it was.
    window.click("Dismiss");
    EXPECT_THAT(window.texts(), ElementsAre("No Jobs"));
}

TEST(KitControls, ABannerLineIsAnAlertThatAScreenReaderReadsOnce)
{
    QProperty<QString> failure(u"Offline"_s), notice(u"Saved to Library: 1 knowledge doc(s)."_s),
        information(u"Synced"_s);
    WindowDriver window(column({bannerStack({{BannerKind::error, failure}, {BannerKind::notice, notice},
                                    {BannerKind::information, information}}),
        noticeLine(u"Check your address."_s, 12.5)}));
    const QList<QAccessibleInterface *> objects = accessibleObjects(window.window());
    for (const QString &message : {failure.value(), notice.value(), information.value(), u"Check your address."_s}) {
        QList<QAccessibleInterface *> naming;
        for (QAccessibleInterface *object : objects) {
            if (object->text(QAccessible::Name).contains(message))
                naming.append(object);
        }
        // Two objects with the message in their name would have it read twice, and none would
        // leave it unread.
        ASSERT_EQ(naming.size(), 1) << message.toStdString();
        // Whichever carries the words is, or lies within, the alert.
        QAccessibleInterface *alert = naming.first();
        // Climbs from the object that carries the words; reaching the root without meeting an
        // alert leaves null and fails the check.
        while (alert && alert->role() != QAccessible::AlertMessage)
            alert = alert->parent();
        EXPECT_TRUE(alert) << message.toStdString();
    }
}

TEST(KitControls, AProgressBarSaysWhatItMeasuresAndHowFarItIs)
{
    // A share of 1 that is reported in percent: 0.75 is read as 75 of 100, and 1.5 must be held at
    // 100.
    QProperty<double> done(0.75);
    WindowDriver window(progressBar(done, u"Today's progress"_s));
    const QList<QAccessibleInterface *> objects = accessibleObjects(window.window());
    const auto bar = std::ranges::find(objects, QAccessible::ProgressBar, &QAccessibleInterface::role);
    ASSERT_NE(bar, objects.end());
    EXPECT_EQ((*bar)->text(QAccessible::Name), "Today's progress");
    ASSERT_TRUE((*bar)->valueInterface());
    EXPECT_EQ((*bar)->valueInterface()->currentValue().toDouble(), 75);
    EXPECT_EQ((*bar)->valueInterface()->maximumValue().toDouble(), 100);
    done = 1.5;
    settle();
    EXPECT_EQ((*bar)->valueInterface()->currentValue().toDouble(), 100);
    EXPECT_EQ((*bar)->text(QAccessible::Value), "100%");
}

TEST(KitControls, ANarrowErrorBannerPutsItsButtonUnderTheMessage)
{
    WindowDriver window(errorBanner("Refused", {.actionTitle = "Retry", .action = [] {}}));
    // At the first window size the button stands to the right of the message; at a width of 380 it
    // must move below it.
    EXPECT_GT(window.boundsOf("Retry").left(), window.boundsOf("Refused").right());
    window.resize({380, 300});
    EXPECT_GT(window.boundsOf("Retry").top(), window.boundsOf("Refused").bottom());
}

TEST(KitControls, SelectableTextIsCopiedWholeEvenWhenCut)
{
    const QString path = u"Documents/Interviews/2026/Backend platform/Second round.md"_s;
    // The path is meant to be too long for a width of 120 and loses its middle on screen, yet it
    // is still found by its full text.
    WindowDriver window(label(path).selectable().elideMiddle().width(120));
    const QRect bounds = window.boundsOf(path);
    // The drag runs 20 past the right edge, so it covers the whole visible line. The copy must
    // hold the full path, without the ellipsis.
    window.drag(bounds.topLeft(), bounds.topRight() + QPoint(20, 5));
    window.press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), path);
}

TEST(KitControls, FilesDroppedOnAFieldReachTheTargetAroundIt)
{
    QList<QUrl> dropped;
    QProperty<bool> targeted;
    // The drop handler belongs to the column, while the files are dropped on the text field inside
    // it.
    WindowDriver window(column({textField({}, {.placeholder = "Message"})})
            .onDrop([&](const QList<QUrl> &urls) { dropped = urls; }, targeted));
    window.drop("Message", {"/a b.pdf"});
    EXPECT_THAT(dropped, ElementsAre(QUrl::fromLocalFile("/a b.pdf")));
    // The mark for a hovering drag must be cleared once the drop is done.
    EXPECT_FALSE(targeted);
}

} // namespace
