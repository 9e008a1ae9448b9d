#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"

HostedPane desktopFilesTab(Workspace &app, LibraryHosting &hosting)
{
    Q_UNUSED(hosting);
    return hostedDesktopFiles(app);
}
