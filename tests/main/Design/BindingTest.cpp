/*
 * Checks how views follow the properties they read: which content is evaluated, how long a
 * screen's model lives, and what a change of language or theme does to open windows. Embedded
 * widgets are judged by single pixels of a picture of the window, and status words by the label or
 * colours they are given.
 */
#include "Design/DesktopAppearance.h"
#include "Design/Kit.h"
#include "Design/StatusLabels.h"
#include "Platform/SystemPreferences.h"
#include "support/Views.h"

using namespace ui;
using testing::ElementsAre;

namespace {

TEST(KitBindings, ContentIsNeverEvaluatedAfterItsConditionFails)
{
    QProperty<std::optional<QString>> choice(u"one"_s);
    WindowDriver window(
        when([&] { return choice.value().has_value(); }, label([&] { return choice.value().value(); }), label("none")));
    choice = u"two"_s;
    EXPECT_THAT(window.texts(), ElementsAre("two"));
    // The condition and the first label both read choice. Were the label evaluated again before
    // the condition removed it, value() would throw on the empty optional.
    choice = std::nullopt;
    EXPECT_THAT(window.texts(), ElementsAre("none"));
}

TEST(KitBindings, AScreenKeepsItsModelUntilItHasDisappeared)
{
    QProperty<int> page(1);
    QStringList log;
    std::weak_ptr<int> lastModel;
    WindowDriver window(switchOn(page, [&](int number) {
        const auto model = std::make_shared<int>(number);
        // A weak pointer, so that the test does not itself keep the model alive.
        lastModel = model;
        // The handler holds a raw pointer, as a shared one would prolong the model's life. Reading
        // it is valid only because the view owns the model until onDisappear has run.
        const View next =
            primaryButton("Next").onClick([&] { page = page + 1; }).onDisappear([&log, raw = model.get()] {
                log << u"left %1"_s.arg(*raw);
            });
        return column({next}).onAppear([&log, number] { log << u"entered %1"_s.arg(number); }).owning(model);
    }).onChange(page, [&] { log << u"changed"_s; }));

    // Copied before the click, since building page 2 overwrites lastModel.
    const std::weak_ptr<int> firstModel = lastModel;
    window.click("Next");
    EXPECT_THAT(log, ElementsAre("entered 1", "left 1", "changed", "entered 2"));
    EXPECT_TRUE(firstModel.expired());
}

TEST(KitBindings, LanguageAndThemeChangeEveryWindowAndLoseNoState)
{
    const View form =
        column({label(text("标题", "Title")), textField({}, {.placeholder = "Name"}), rectangle(Theme::surface)});
    WindowDriver other(form);
    WindowDriver window(form);
    window.fill("Name", "Ada");
    // The point lies below the label and the field, where the rectangle shows.
    const auto surface = [](const WindowDriver &driver) { return driver.picture().pixelColor(5, 300).name(); };

    interfaceLanguage() = u"zh"_s;
    DesktopAppearance::apply("dark");
    EXPECT_THAT(window.texts(), ElementsAre("标题", "Ada"));
    EXPECT_TRUE(window.hasFocus("Name"));
    EXPECT_EQ(surface(window), "#1e1d1b");
    EXPECT_EQ(surface(other), "#1e1d1b");

    // A name other than "dark" here makes the theme follow the system's preference, which the loop
    // switches both ways.
    DesktopAppearance::apply("anything else");
    for (const bool dark : {true, false}) {
        systemPrefersDark() = dark;
        EXPECT_EQ(surface(other), dark ? "#1e1d1b" : "#ffffff");
        EXPECT_EQ(other.window().palette().window().color(), Theme::background.resolve());
    }
}

QWidget *redWidget(Element &)
{
    auto *widget = new QWidget;
    widget->setPalette(QColor(Qt::red));
    // Without this a plain child widget would not paint its palette's background.
    widget->setAutoFillBackground(true);
    return widget;
}

TEST(KitEmbedding, AWidgetKeepsOutOfClippedCorners)
{
    const WindowDriver window(embed(redWidget).fill().clipped(20), {100, 100});
    EXPECT_EQ(window.picture().pixelColor(50, 99), Qt::red);
    // The corner's circle is centred on (80, 80) with radius 20. The pixel (97, 97) is about 24
    // away and so cut off, while (50, 99) lies on the straight part of the edge.
    EXPECT_NE(window.picture().pixelColor(97, 97), Qt::red);
}

TEST(KitEmbedding, AWidgetEndsUpOpaqueOnceItIsRevealed)
{
    const State<bool> shown;
    // The window is built while shown is false, so the red can only come from the later reveal.
    const WindowDriver window(embed(redWidget).fill().revealed(shown, Align::Leading).opacity(1), {100, 100});
    shown.set(true);
    EXPECT_EQ(window.picture().pixelColor(50, 50), Qt::red);
}

TEST(StatusWords, AreMatchedInAnyCaseAndOtherwiseLeftAlone)
{
    EXPECT_EQ(localizedStatusLabel("IN_PROGRESS"), "Active");
    EXPECT_EQ(localizedStatusLabel("Interviewing"), "Interviewing");
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(localizedStatusLabel("Completed"), "已完成");
    // The two functions know different words: the general label leaves "Interviewing" alone, the
    // job title translates it.
    EXPECT_EQ(jobStatusTitle("Interviewing"), "面试中");
    EXPECT_EQ(jobStatusTitle("Ghosted"), "Ghosted");

    EXPECT_EQ(Theme::statusColors("OFFERED").fg, Theme::success);
    // Case is ignored but spaces are not: the leading one makes this an unknown status with the
    // neutral colours.
    EXPECT_EQ(Theme::statusColors(" offered"), (Theme::StatusColors{Theme::subtle, Theme::muted}));
}

} // namespace
