#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;
class Workspace;

/// The desktop files page: onboarding until a folder is authorised, then the files beside their console and preview.
/// It has no header of its own; its host shows `localFilesHeaderActions`.
ui::View localFilesScreen(Workspace &app);
ui::View localFilesPage(LocalFilesModel *model);

/// Add Folder, and Rescan or Connect Desktop, for the header of the page's host.
ui::Views localFilesHeaderActions(Workspace &app);
