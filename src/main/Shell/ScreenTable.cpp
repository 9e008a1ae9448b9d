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
#include "Screens/Stories/StoriesScreen.h"
#include "Session/Workspace.h"

using namespace ui;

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
    case WorkspaceSection::library:
    case WorkspaceSection::prep:
        return libraryScreen(app);
    case WorkspaceSection::stories:
        return storiesScreen(app);
    case WorkspaceSection::tools:
        return careerToolsScreen(app);
    case WorkspaceSection::settings:
        return settingsScreen(app);
    }
    Q_UNREACHABLE();
}
