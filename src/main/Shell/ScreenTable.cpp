/*
 * Maps a section of the workspace to the view that fills it: one switch passes the same workspace
 * on to the builder of the chosen screen. A section without a screen of its own gets a notice
 * under a normal page header, which keeps the sidebar button.
 */
#include "Shell/ScreenTable.h"

#include "Design/Kit.h"
#include "Screens/CareerTools/CareerToolsScreen.h"
#include "Screens/Chat/ChatScreen.h"
#include "Screens/Jobs/JobsScreen.h"
#include "Screens/Library/LibraryScreen.h"
#include "Screens/Live/LiveScreen.h"
#include "Screens/MockInterviews/MockInterviewsScreen.h"
#include "Screens/Resumes/ResumesScreen.h"
#include "Screens/Settings/SettingsScreen.h"
#include "Screens/Shared/SidebarButton.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View unavailable(Workspace &app, const Phrase &name, DesktopEmptyArtwork artwork)
{
    const View notice = emptyState({
        .title = text("暂未开放", "Not Available Yet"),
        .subtitle = text("此版本尚未包含这项功能。", "This version does not include this section."),
        .artwork = artwork,
    });
    return column({pageHeader(sidebarButton(app), {pageTitle(name)}), notice.fill()});
}

} // namespace

View screenOf(WorkspaceSection section, Workspace &app)
{
    switch (section) {
    case WorkspaceSection::chat:
        return chatScreen(app);
    case WorkspaceSection::live:
        return liveScreen(app);
    case WorkspaceSection::jobs:
        return jobsScreen(app);
    case WorkspaceSection::resumes:
        return resumesScreen(app);
    case WorkspaceSection::interviews:
        return mockInterviewsScreen(app);
    // Two sections share this screen, and the call does not tell it which of them was asked for.
    case WorkspaceSection::library:
    case WorkspaceSection::prep:
        return libraryScreen(app);
    case WorkspaceSection::stories:
        return unavailable(app, title(section), DesktopEmptyArtwork::search);
    case WorkspaceSection::tools:
        return careerToolsScreen(app);
    case WorkspaceSection::settings:
        return settingsScreen(app);
    }
    // Reaching this is undefined behaviour, so a new section needs its case above. The switch has
    // no default, which lets compilers warn about a missing one.
    Q_UNREACHABLE();
}
