#include "Core/TaskAdapters.h"
#include "Design/Kit.h"
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/LocalFiles/LocalFilesScreen.h"
#include "Services/LocalContext/DesktopFolderScanner.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

#include <QDir>

using namespace ui;

namespace {

/// Runs whatever becomes of the page: the manager outlives it.
void runOn(const std::shared_ptr<LocalContextManager> &manager, std::function<Task<>(LocalContextManager &)> work)
{
    spawn(keepingAlive(manager, work(*manager)));
}

View addFolderButton(const std::shared_ptr<LocalContextManager> &manager)
{
    return secondaryButton(text("添加文件夹", "Add Folder"), "folder.badge.plus")
        .onClick(
            [manager] { runOn(manager, [](LocalContextManager &folders) { return folders.pickAndAddFolders(); }); })
        .disabled(manager->scanning);
}

View scanButton(const std::shared_ptr<LocalContextManager> &manager)
{
    const Flag hasFolders = [manager] { return !manager->folders.value().isEmpty(); };
    const auto scanOrConnect = [](LocalContextManager &folders) {
        // The folders are counted again now: the button may have been drawn before the last one was removed.
        if (!folders.folders.value().isEmpty())
            return folders.scanAll(false);
        return folders.addFolderURLs({QDir::cleanPath(DesktopFolderScanner::defaultDesktopURL())}, true);
    };
    return brandButton(either(hasFolders, text("重新扫描", "Rescan"), text("授权桌面", "Connect Desktop")),
        either(hasFolders, u"arrow.clockwise"_s, u"desktopcomputer"_s))
        .onClick([manager, scanOrConnect] { runOn(manager, scanOrConnect); })
        .disabled(manager->scanning);
}

} // namespace

HostedTab desktopFilesTab(Workspace &app, LibraryHosting &hosting)
{
    Q_UNUSED(hosting);
    return {
        .content = localFilesScreen(app),
        .actions = {addFolderButton(app.localContext), scanButton(app.localContext)},
    };
}
