#pragma once

#include "Design/Kit/View.h"
#include "Screens/Library/LibraryHosting.h"
#include "Screens/Shared/HostCommands.h"

class Workspace;

// A tab of the library page that shows another screen gives what fills the page under the tab bars, and the actions
// that it puts at the end of the page's header, described once each time its tab is chosen (`placePanes`); the content
// shows its own banners, and the page hides its banners meanwhile.

/// Library › Recordings.
HostedPane recordingsTab(Workspace &app);
/// Library › Q&A Cards.
HostedPane questionCardsTab(Workspace &app, LibraryHosting &hosting);
/// Library › Docs › Desktop Files.
HostedPane desktopFilesTab(Workspace &app);

/// What a hosted tab shows until its screen is part of this version.
ui::View notYetAvailable(ui::Text name);
