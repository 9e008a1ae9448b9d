/*
 * Fills the desktop files tab with the local files screen's hosted pane.
 */
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"

HostedPane desktopFilesTab(Workspace &app)
{
    return hostedDesktopFiles(app);
}
