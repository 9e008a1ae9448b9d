#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"

HostedPane desktopFilesTab(Workspace &app, LibraryHosting &hosting)
{
    return hostedDesktopFiles(app, hosting.desktopFiles);
}
