#pragma once

#include "Screens/Shared/ScreenModel.h"

class LocalContextManager;

/// What the header of the page that hosts the desktop files offers: a folder to add, and a rescan of the folders, or
/// the desktop connected while there are none. Each runs to its end whatever becomes of the header.
class FolderActionsModel : public ScreenModel {
public:
    explicit FolderActionsModel(Workspace &app);

    LocalContextManager &manager;

    bool hasFolders() const;
    void addFolders();
    void scanOrConnect();
};
