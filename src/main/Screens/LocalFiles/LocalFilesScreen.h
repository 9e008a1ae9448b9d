#pragma once

#include "Design/Kit/View.h"

class LocalFilesModel;
class Workspace;

/// The desktop files page: onboarding until a folder is authorised, then the files beside their console and preview.
/// It has no header of its own: the library page, which hosts it, shows its folder actions.
ui::View localFilesScreen(Workspace &app);
ui::View localFilesPage(LocalFilesModel *model);
