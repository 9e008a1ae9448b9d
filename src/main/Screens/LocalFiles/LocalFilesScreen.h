#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;
class Workspace;

/// The desktop files page: onboarding until a folder is authorised, then the files beside their console and preview.
/// It has no header of its own: the library page, which hosts it, shows its folder actions.
ui::View localFilesScreen(Workspace &app);
ui::View localFilesPage(LocalFilesModel *model);

/// What the page that hosts the desktop files puts at the end of its header: Add Folder, and Rescan (or Connect
/// Desktop while no folder is authorised).
ui::Views localFilesHeaderActions(Workspace &app);
