#include "Screens/LocalFiles/FolderActionsModel.h"

#include "Services/LocalContext/DesktopFolderScanner.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

#include <QDir>

FolderActionsModel::FolderActionsModel(Workspace &app) : ScreenModel(app), manager(*app.localContext) {}

bool FolderActionsModel::hasFolders() const
{
    return !manager.folders.value().isEmpty();
}

void FolderActionsModel::addFolders()
{
    runToTheEnd(manager.pickAndAddFolders());
}

void FolderActionsModel::scanOrConnect()
{
    // The folders are counted again now: the button may have been drawn before the last one was removed.
    if (hasFolders())
        runToTheEnd(manager.scanAll(false));
    else
        runToTheEnd(manager.addFolderURLs({QDir::cleanPath(DesktopFolderScanner::defaultDesktopURL())}, true));
}
