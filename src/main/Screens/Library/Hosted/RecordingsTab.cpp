#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Recordings/RecordingsScreen.h"

HostedPane recordingsTab(Workspace &app, LibraryHosting &hosting)
{
    return recordingsPane(app, hosting.recordings);
}
