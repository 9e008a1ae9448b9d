#pragma once

#include "Screens/Shared/HostCommands.h"

#include <QProperty>

class LocalFilesModel;
class RecordingsModel;

/// What the library page hands to the screens that it hosts.
///
/// The page's header asks a hosted screen for something by raising one of its counters (`raise`).
struct LibraryHosting {
    QProperty<int> prepCreateCardTrigger{0};
    QProperty<int> prepGenerateSetTrigger{0};
    QProperty<int> prepRefreshTrigger{0};
    /// The recordings bring their own header actions, which share the model of their page through this.
    PaneModelSlot<RecordingsModel> recordings;
    /// So do the desktop files.
    PaneModelSlot<LocalFilesModel> desktopFiles;
};
