#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/HostCommands.h"

class LocalFilesModel;
class Workspace;

/// The desktop files page: onboarding until a folder is authorised, then the files beside their console and preview.
/// It has no header of its own: the library page, which hosts it, shows its folder actions.
ui::View localFilesScreen(Workspace &app);
ui::View localFilesPage(LocalFilesModel *model);

/// The page as another hosts it under its own header, with the buttons for that header: "Add Folder", and "Rescan"
/// (or "Connect Desktop" while no folder is authorised).
/// The page and its buttons share one model.
HostedPane hostedDesktopFiles(Workspace &app);
