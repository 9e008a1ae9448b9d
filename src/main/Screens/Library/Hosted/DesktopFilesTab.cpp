#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"

HostedTab desktopFilesTab(Workspace &app, LibraryHosting &hosting)
{
    Q_UNUSED(hosting);
    return {.content = localFilesScreen(app), .actions = localFilesHeaderActions(app)};
}
