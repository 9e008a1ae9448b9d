/*
 * Fills the recordings tab with the pane that the recordings screen builds.
 */
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Recordings/RecordingsScreen.h"

HostedPane recordingsTab(Workspace &app)
{
    return recordingsPane(app);
}
