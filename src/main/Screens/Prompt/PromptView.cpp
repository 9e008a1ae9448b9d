/*
 * Lays out the teleprompter's panel: the text or the pairing instructions on a painted backdrop,
 * with the toolbar or the grab bar on top. The panel's size sets the model's width, which changes
 * the model's reading, and that change makes the Reader lay out the text anew. Colours, margins
 * and visibility are passed as functions of the model, so they follow it without the view being
 * built again. The model is held by reference and has to outlive the view.
 */
#include "Screens/Prompt/PromptView.h"

#include "Design/Engine/Element.h"
#include "Design/Kit.h"
#include "Screens/Prompt/ContinuousText.h"
#include "Screens/Prompt/Controls.h"
#include "Screens/Prompt/PromptMetrics.h"
#include "Screens/Prompt/PromptModel.h"
#include "Screens/Prompt/Tool.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

using namespace ui;
using namespace PromptMetrics;

namespace {

constexpr auto toolbarFade = 85ms;

/// Words in the ink colour, with a faint halo that sets them off from what lies behind the panel.
View inked(const Text &words, const PromptSettings &display)
{
    const Paint halo = [&display] {
        return isDarkInk(display.ink()) ? Theme::white.opacity(0.55) : Theme::black.opacity(0.6);
    };
    return label(words).color([&display] { return Color(display.ink()); }).with([halo](Element &element) {
        // The element takes ownership of the effect in setGraphicsEffect(). With no offset, the
        // blur spreads evenly to all sides and works as a halo, not as a shadow to one side.
        auto *effect = new QGraphicsDropShadowEffect(&element);
        effect->setOffset(0);
        effect->setBlurRadius(4);
        element.setGraphicsEffect(effect);
        element.bind(halo, [effect](Color now) { effect->setColor(now.resolve()); });
    });
}

View pairingInstructions(PromptModel &model)
{
    const Phrase howTo = text("在 Quorvanta 主窗口点击「开始实时面试」，或在网页复制配对码后点击上方「粘贴配对码」。",
        "Start a Live Interview in the Quorvanta main window, or copy a pairing code from the web and click Paste "
        "Code.");
    const View openWeb = tool({.icon = "arrow.up.right",
        .title = text("打开面试实时提词网页", "Open Live Prompt Web"),
        .label = text("打开网页", "Open Web"),
        .primary = true,
        .action = [&model] { model.openWebInterview(); }});
    const View title = inked(text("尚未接收实时问题", "No live question yet"), model.display)
                           .font(Theme::Type::title2, Weight::Semibold);
    // The rim tells the pale button from a white backdrop.
    const View heading = row({title, openWeb.border(Theme::black.opacity(0.16))}).spacing(Theme::Space::large);
    const View steps =
        inked(howTo, model.display).font(Theme::Type::title3, Weight::Medium).lineSpacing(Theme::Type::promptLines);
    return column({heading, steps}).spacing(Theme::Space::medium);
}

View backdrop(const PromptModel &model)
{
    return canvas([&model](QPainter &painter, const QRectF &bounds) {
        // Nothing lies under it, and blending so large an area would be most of the cost of a frame.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(Qt::NoPen);
        // In Source mode the colour replaces the pixels along with their alpha, so a shade of 0.5
        // leaves the backdrop half transparent whatever was there before.
        painter.setBrush(model.backdrop());
        painter.drawRoundedRect(bounds, backdropRadius, backdropRadius);
    });
}

View textArea(PromptModel &model)
{
    const Flag needsPairing = [&model] { return model.feed.needsPairing(); };
    // The order of the paddings matters: the first lies inside the backdrop and the second outside
    // it. PromptModel::reading() subtracts both from the panel's width, so a change here has to be
    // made there too.
    return when(needsPairing, pairingInstructions(model), continuousText(model.reader))
        .fill(Align::TopLeading)
        .padding(textPadding)
        .underlay(backdrop(model))
        .padding([&model] { return backdropMargins(model.expanded()); });
}

View grabBar(PromptModel &model)
{
    const View bar = rectangle([&model] { return Color(model.display.ink()).opacity(0.76); }, capsule)
                         .frame(Theme::Size::Prompt::grabBarWidth, Theme::Size::Prompt::grabBarHeight)
                         .shadow(Theme::black.opacity(0.45), 1.5);
    // The click belongs to the surrounding frame, not to the bar alone.
    return layers({bar})
        .frame(Theme::Size::Prompt::grabAreaWidth, Theme::Size::Prompt::grabAreaHeight)
        .onClick([&model] { model.tools.reveal(); })
        .help(text("显示工具栏", "Show Toolbar"));
}

View toolbarOrGrabBar(PromptModel &model)
{
    const Flag expanded = [&model] { return model.expanded(); };
    // Runs from 0 to 1 and back. The toolbar stays visible while this is above 0, so that it can
    // fade out; tied to `expanded` directly, it would vanish before the fade was seen. The grab
    // bar does not wait for the fade.
    const Number presence = animated(either(expanded, 1.0, 0.0), toolbarFade);
    return group({
        when(isNot(expanded), grabBar(model)),
        promptControls(model).padding(0, Theme::Space::small, 0, 0).opacity(presence).visible([=] {
            return presence() > 0;
        }),
    });
}

} // namespace

View promptView(PromptModel &model)
{
    // Until the first size arrives, panelWidth is 0 and the reading's width is negative, which
    // Reader::update() ignores. The first real width changes the reading, and so starts the
    // layout.
    return layers({textArea(model), toolbarOrGrabBar(model)})
        .align(Align::Top)
        .onHover([&model](bool isOver) {
            // Leaving is for the window to notice: the pointer also "leaves" for the palette and for tooltips.
            if (isOver)
                model.tools.insidePanel = true;
        })
        .onSize([&model](QSize size) { model.panelWidth = size.width(); })
        .onChange([&model] { return model.reading(); }, [&model] { model.reader.update(model.reading()); });
}
