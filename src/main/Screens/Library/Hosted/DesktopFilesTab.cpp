#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"

HostedTab desktopFilesTab(Workspace &app, LibraryHosting &hosting)
{
    Q_UNUSED(hosting);
    HostedPane pane = hostedDesktopFiles(app);
    return {.content = std::move(pane.content), .actions = std::move(pane.headerActions)};
}
