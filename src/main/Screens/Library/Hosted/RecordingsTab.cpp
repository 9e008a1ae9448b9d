#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Recordings/RecordingsScreen.h"

HostedTab recordingsTab(Workspace &app, LibraryHosting &hosting)
{
    const HostedPane pane = recordingsPane(app, hosting.recordings);
    return {.content = pane.content, .actions = pane.headerActions};
}
