/*
 * Builds one row of views from the Workspace and the LiveModel. What can change, such as a colour,
 * a label or whether Clear is there, is handed to the kit as flags and closures, not as fixed
 * values. Clicks go back to the same two objects: Clear raises a flag in the model, and the
 * teleprompter button toggles the panel in the Workspace.
 */
#include "Screens/Live/TopModeBar.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"
#include "Screens/Shared/SidebarButton.h"

using namespace ui;

namespace {

View screenTitle(Workspace &app)
{
    const View waveform = icon("waveform")
                              .font(Theme::Type::emphasis, Weight::Semibold)
                              .color(either(app.streaming, Theme::danger, Theme::ink));
    const View words = label(text("面试实时提词", "Interview Prompt"))
                           .font(Theme::Type::headline, Weight::Semibold)
                           .role(Role::Heading);
    return row({waveform, words}).spacing(Theme::Space::snug).color(Theme::ink).lineLimit(1);
}

View clearButton(LiveModel *model)
{
    // Nothing is erased here: the click raises confirmClear and leaves the clearing to whatever
    // acts on that flag.
    return quietIconButton("trash", text("清空记录", "Clear Transcript"), true).onClick([=] {
        model->confirmClear = true;
    });
}

View teleprompterButton(Workspace &app)
{
    // Serves as both the visible label and the accessible name, so the two can't drift apart when
    // the panel is shown or hidden.
    const Text action =
        either(app.panelVisible, text("隐藏提词器", "Hide Teleprompter"), text("显示提词器", "Show Teleprompter"));
    const View face = row({
        icon(either(app.panelVisible, "rectangle.on.rectangle.fill", "rectangle.on.rectangle")),
        label(action),
        label(app.shortcut).font(Theme::Type::tiny).color(Theme::muted),
    });
    // The tooltip is put together inside its closure, so it names the shortcut held at that
    // moment; built outside, it would keep the first one. The closures hold the Workspace by
    // reference, so it must outlive this view.
    return face.spacing(Theme::Space::tight)
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::ink)
        .fixedWidth()
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::chipButton)
        .background(Theme::surface.onHover(Theme::subtle), Theme::Radius::control)
        .border(Theme::border)
        .help([&app] { return text("按 %1 切换浮窗", "Press %1 to toggle panel").arg(app.shortcut.value())(); })
        .onClick([&app] { app.togglePanel(); })
        .accessibleName(action);
}

} // namespace

View topModeBar(LiveModel *model)
{
    Workspace &app = model->app;
    const View bar = row({
        showSidebarButton(sidebarButton(app)),
        screenTitle(app),
        spacer(Theme::Space::small),
        when([=] { return model->canClear(); }, clearButton(model)),
        teleprompterButton(app),
    });
    return bar.spacing(Theme::Space::control).padding(Theme::Space::pane, 0).height(Theme::Size::liveBar);
}
