/*
 * Builds the popover in which the user picks the text's colour and the backdrop's opacity. The
 * controls keep no copy of either value: they read PromptSettings through functions and write back
 * through setInk() and setShade(), so a change made with one control shows in the others. Whether
 * the colour picker is open is the one thing that the view itself remembers. The settings are
 * captured by reference and have to outlive the view.
 */
#include "Screens/Prompt/Palette.h"

#include "Design/Kit.h"
#include "Screens/Prompt/PromptSettings.h"
#include "Screens/Prompt/Tool.h"

using namespace ui;

namespace {

constexpr int swatchSide = Theme::Size::Prompt::swatch;
constexpr double densestShade = 0.9;
constexpr double shadeStep = 0.05;
constexpr Color swatchRim{qRgba(142, 142, 147, 128), qRgba(142, 142, 147, 128)};

View heading(const Text &title)
{
    return label(title).font(Theme::Type::body, Weight::Semibold).role(Role::Heading);
}

// The tick is white on a dark colour and black on a light one, by the same test that picks the
// backdrop. Without a name, the tooltip falls back on the code: 0x88F5D5 reads #88F5D5.
View swatch(PromptSettings &display, QRgb code, const std::optional<Phrase> &name = {})
{
    const QColor color = QColor::fromRgb(code);
    // Compares exactly, so a custom ink ticks a swatch just when all its digits match. Both sides
    // come from QColor::fromRgb(), which matters because QColor's equality also compares the
    // colour model.
    const Flag isChosen = [&display, color] { return display.ink() == color; };
    return icon(either(isChosen, u"checkmark"_s, QString()))
        .font(Theme::Type::tiny, Weight::Bold)
        .color(isDarkInk(color) ? Theme::white : Theme::black)
        .frame(swatchSide, swatchSide)
        .background(Color(color), capsule)
        .border(swatchRim)
        .onClick([&display, color] { display.setInk(color); })
        .role(Role::RadioButton)
        .selected(isChosen)
        .help(name ? Text(*name) : Text(QString(u'#' + colorText(color))));
}

View inkChoices(PromptSettings &display)
{
    // Ties the wheel's chevron, its click and the picker below the row to one value.
    const State<bool> isPicking;
    const View swatches = row({
        swatch(display, 0x000000, text("深色文字", "Dark Text")),
        swatch(display, 0xFFFFFF, text("浅色文字", "Light Text")),
        swatch(display, 0x88F5D5),
        swatch(display, 0xFFE296),
        swatch(display, 0xA1D7FF),
        row({colorWheel(Theme::Size::Prompt::colorWheel),
                icon(either(isPicking, u"chevron.up"_s, u"chevron.down"_s)).font(Theme::Type::micro, Weight::Bold)})
            .spacing(Theme::Space::snug)
            .fillWidth(Align::Center)
            .height(swatchSide)
            .background(Theme::white.opacity(0.09).onHover(Theme::white.opacity(0.19)), capsule)
            .onClick([isPicking] { isPicking.toggle(); })
            .help(text("自定义字色", "Custom Color")),
    });
    const Binding<QColor> ink([&display] { return display.ink(); }, [&display](QColor now) { display.setInk(now); });
    return group({swatches.spacing(Theme::Space::medium), when(isPicking, colorPicker(ink))});
}

QString shadeText(double shade)
{
    // The last percent sign has no digit after it, so arg() leaves it in place: 0.35 gives 35%.
    return u"%1%"_s.arg(qRound(shade * 100));
}

View shadeChoices(PromptSettings &display)
{
    const Phrase title = text("背景不透明度", "Background Opacity");
    // Shared by the label, the slider and the Clear button. Clear stores 0 instead of removing the
    // setting, so it counts as a choice for hasChosenShade().
    const Binding<double> shade(
        [&display] { return display.shade(); }, [&display](double now) { display.setShade(now); });
    return group({
        row({heading(title), spacer(), label([shade] { return shadeText(shade()); }).monospacedDigits()}),
        slider(shade, {.maximum = densestShade, .step = shadeStep, .name = title, .spoken = shadeText})
            .color(hudAccent),
        row({
            label(text("深色文字配浅底，浅色文字配深底", "Dark text uses light backdrop; light text uses dark"))
                .font(Theme::Type::caption)
                .color(Theme::muted),
            spacer(Theme::Space::control),
            label(text("透明", "Clear"))
                .font(Theme::Type::caption, Weight::Medium)
                .padding(Theme::Space::control, Theme::Space::tight)
                .fixedWidth()
                .background(Theme::white.opacity(0.12).onHover(Theme::white.opacity(0.19)), Theme::Radius::small)
                .onClick([shade] { shade.set(0); }),
        }),
    });
}

} // namespace

View promptPalette(PromptSettings &display)
{
    return [&display] {
        return column({heading(text("文字颜色", "Text Color")), inkChoices(display), divider(), shadeChoices(display)})
            .spacing(Theme::Space::card)
            .padding(Theme::Space::pane)
            .width(Theme::Size::smallPanel);
    };
}
