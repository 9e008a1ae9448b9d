#include "Screens/Prompt/Controls.h"

#include "Design/Kit.h"
#include "Screens/Prompt/Palette.h"
#include "Screens/Prompt/PromptModel.h"
#include "Screens/Prompt/Tool.h"

using namespace ui;

namespace {

constexpr int barPadding = Theme::Size::Prompt::toolbarInset;
constexpr int barHeight = toolSide + 2 * barPadding;

/// It takes no press itself, so the panel does, and follows the pointer.
View handle()
{
    return icon("line.3.horizontal")
        .font(Theme::Type::body, Weight::Medium)
        .color(Theme::white.opacity(0.75))
        .frame(toolSide, toolSide)
        .background(Theme::clear.onHover(Theme::white.opacity(0.16)), toolRadius)
        .cursor(Qt::OpenHandCursor)
        .help(text("拖动提词器", "Drag Teleprompter"));
}

View status(const Feed &feed)
{
    const Paint dot = [&feed] {
        if (feed.isLive())
            return Theme::success;
        return feed.local ? Theme::brandSky : Theme::warning;
    };
    return group({
        circle(dot, Theme::Size::feedDot),
        label(feed.status)
            .font(Theme::Type::small, Weight::Medium)
            .color(Theme::white.opacity(0.83))
            .padding(0, 0, Theme::Space::snug, 0),
    });
}

View sourceButtons(PromptModel &model)
{
    Feed &feed = model.feed;
    const View pasteCode = tool({.icon = "link",
        .title = text("粘贴配对码", "Paste Pairing Code"),
        .label = text("粘贴配对码", "Paste Code"),
        .primary = true,
        .action = [&model] { model.pasteCode(); }});
    const View pasteScript = tool({.icon = "doc.on.clipboard",
        .title = text("粘贴讲稿", "Paste Script"),
        .label = text("粘贴讲稿", "Paste Script"),
        .action = [&feed] { feed.pasteText(); }});
    const View mainWindow = tool({.icon = "macwindow",
        .title = text("打开 Quorvanta", "Open Quorvanta"),
        .label = text("主窗口", "Main"),
        .action = [&feed] { feed.openApp(); }});
    const View stop = tool({.icon = "power",
        .title = text("断开配对", "Disconnect"),
        .label = text("断开", "Stop"),
        .danger = true,
        .action = [&feed] { feed.stop(); }});

    return when([&feed] { return feed.needsPairing(); }, group({pasteCode, pasteScript}),
        group({when([&feed] { return feed.desktop || feed.local; }, mainWindow), stop}));
}

View sizeStepper(PromptSettings &display)
{
    const View smaller = tool({.icon = "minus",
        .title = text("减小字号", "Smaller Text"),
        .enabled = [&display] { return display.size() > PromptSettings::smallestSize; },
        .action = [&display] { display.enlarge(-1); }});
    const View larger = tool({.icon = "plus",
        .title = text("增大字号", "Larger Text"),
        .enabled = [&display] { return display.size() < PromptSettings::largestSize; },
        .action = [&display] { display.enlarge(1); }});
    const Text size = [&display] { return QString::number(int(display.size())); };
    const View stepper = row({smaller,
        label(size).font(Theme::Type::body, Weight::Medium).monospacedDigits().width(Theme::Size::Prompt::sizeFigure),
        larger});
    return stepper.spacing(Theme::Space::hairline).background(Theme::white.opacity(0.085), toolRadius);
}

View paletteButton(PromptModel &model)
{
    QProperty<bool> &open = model.tools.palette;
    const View button = tool({.title = text("字色与背景", "Text Color & Opacity"),
        .selected = Flag(open),
        .color = [&model] { return Color(model.display.ink()); },
        .action = [&open] { open = !open; }});
    // As tall as the bar, so that the palette opens clear of it.
    return row({button}).height(barHeight).popover(open, promptPalette(model.display));
}

View autoHeightButton(QProperty<bool> &fit)
{
    return tool({.icon = "arrow.up.and.down",
        .title = either(fit, text("自动高度已开启，点击固定高度", "Auto-height on; click to fix"),
            text("按内容调整高度", "Fit to content")),
        .selected = Flag(fit),
        .action = [&fit] { fit = !fit; }});
}

View pinButton(QProperty<bool> &pinned)
{
    return tool({.icon = either(pinned, u"pin.fill"_s, u"pin"_s),
        .title = either(pinned, text("取消固定工具栏", "Unpin Toolbar"), text("固定工具栏", "Pin Toolbar")),
        .selected = Flag(pinned),
        .action = [&pinned] { pinned = !pinned; }});
}

View hideButton(const Feed &feed)
{
    const Action hide = [&feed] { feed.hide(); };
    return tool({.icon = "xmark", .title = text("隐藏提词器", "Hide Teleprompter"), .danger = true, .action = hide});
}

View separator()
{
    return rectangle(Theme::white.opacity(0.17))
        .frame(Theme::Size::hairline, Theme::Size::Prompt::separatorHeight)
        .padding(Theme::Space::tight, 0);
}

} // namespace

View promptControls(PromptModel &model)
{
    const View bar = row({
        handle(),
        status(model.feed),
        sourceButtons(model),
        separator(),
        sizeStepper(model.display),
        paletteButton(model),
        autoHeightButton(model.display.fit),
        pinButton(model.tools.pinned),
        separator(),
        hideButton(model.feed),
    });
    return glass(
        bar.spacing(Theme::Space::tight).lineLimit(1).color(Theme::white).padding(barPadding, 0).height(barHeight),
        Theme::Radius::large);
}
