#include "Screens/Panel/RightArtifactPanel.h"

#include "Design/Kit.h"
#include "Screens/Panel/ArtifactTabContentView.h"
#include "Screens/Panel/LauncherModel.h"
#include "Screens/Panel/NewTabCanvas.h"
#include "Screens/Panel/TabBar.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// The launcher belongs to the panel rather than to a tab, so its search and its lists outlast a change of tabs.
View panel(LauncherModel *launcher)
{
    Workspace &app = launcher->app;
    // Without the title, so that a tab keeps its content when it is renamed.
    const auto shown = [&app] {
        const RightArtifactTab tab = app.activeRightTab().value_or(RightArtifactTab{});
        return std::pair(tab.id, tab.kind);
    };
    const auto content = [launcher](const std::pair<QString, RightArtifactKind> &tab) {
        return tab.second.isBlank() ? newTabCanvas(launcher) : artifactTabContentView(launcher->app, tab.second);
    };
    return column({tabBar(app), divider(), switchOn(shown, content)}).fill().background(Theme::background);
}

} // namespace

View rightArtifactPanel(Workspace &app)
{
    return withModel(panel, app);
}
