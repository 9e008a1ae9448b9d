#include "Core/Phrase.h"
#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/PlexoraReasoningPopoverView.h"
#include "Screens/Live/AnswerStyleSlider.h"
#include "Screens/Prompt/Palette.h"
#include "Screens/Prompt/PromptSettings.h"
#include "Screens/Shared/AudioPlayerStrip.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"
#include "Services/Sound/DesktopAudioPlayer.h"
#include "support/Views.h"

#include <QAccessible>

#include <ranges>

using namespace ui;

namespace {

/// Each slider of the screens, as a screen reader meets it: its value, its spoken form in both languages, and a value
/// that it is given.
struct SliderCase {
    const char *name;
    View view;
    double minimum, maximum, step, current;
    QString english, chinese;
    double wanted;
    QString englishAfter;
    std::function<bool()> took;
};

QAccessibleInterface *sliderIn(QWidget &window)
{
    const QList<QAccessibleInterface *> objects = accessibleObjects(window);
    const auto found = std::ranges::find(objects, QAccessible::Slider, &QAccessibleInterface::role);
    return found == objects.end() ? nullptr : *found;
}

TEST(ScreenSliders, SayTheirValueAsShownAndTakeOneFromAScreenReader)
{
    DesktopAudioPlayer player;
    player.currentKey = "take";
    player.duration = 245;
    player.currentTime = 83;
    PromptSettings display;
    display.setShade(0.45);
    QProperty<LiveAnswerStyle> style(LiveAnswerStyle::strict);
    DesktopChatModel model{.id = "thinker", .displayName = "Thinker", .reasoningEfforts = {"low", "medium", "high"}};
    QProperty<QString> effort(u"medium"_s);

    const ScopedLanguage restore(interfaceLanguage().value());
    const SliderCase cases[] = {
        {"the player's position", audioPlayerStrip(&player, {.key = [] { return u"take"_s; }, .toggle = [] {}}), 0, 1,
            0, 83.0 / 245, "01:23 of 04:05", "01:23，共 04:05", 0.5, "02:02 of 04:05",
            [&] { return player.currentTime.value() == 122.5; }},
        {"the teleprompter's backdrop", promptPalette(display), 0, 0.9, 0.05, 0.45, "45%", "45%", 0.62, "60%",
            [&] { return std::abs(display.shade() - 0.6) < 1e-9; }},
        {"the live answer style", answerStyleDraggableSlider(style), 0, 1, 1, 0, "Strict Facts", "严格按资料", 1,
            "Guided Elaboration", [&] { return style.value() == LiveAnswerStyle::guided; }},
        {"the reasoning effort", plexoraReasoningPopoverView(model, effort, [] {}), 0, 3, 1, 2, "Medium", "中", 3,
            "High", [&] { return effort.value() == "high"; }},
    };
    for (const SliderCase &test : cases) {
        SCOPED_TRACE(test.name);
        interfaceLanguage() = "en";
        WindowDriver window(test.view);
        QAccessibleInterface *slider = sliderIn(window.window());
        ASSERT_TRUE(slider && slider->valueInterface());
        QAccessibleValueInterface *value = slider->valueInterface();
        EXPECT_FALSE(slider->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(value->minimumValue().toDouble(), test.minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), test.maximum);
        EXPECT_EQ(value->minimumStepSize().toDouble(), test.step);
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), test.current);
        EXPECT_EQ(slider->text(QAccessible::Value), test.english);
        interfaceLanguage() = "zh";
        settle();
        EXPECT_EQ(slider->text(QAccessible::Value), test.chinese);

        interfaceLanguage() = "en";
        value->setCurrentValue(test.wanted);
        settle();
        EXPECT_TRUE(test.took());
        EXPECT_EQ(slider->text(QAccessible::Value), test.englishAfter);
    }
}

} // namespace
