#pragma once

#include "Networking/UploadProgress.h"
#include "Screens/Shared/HostCommands.h"

#include <QProperty>

/// What the library page hands to the screens that it hosts, and what they report back to it.
///
/// The page's header asks a hosted screen for something by raising one of its counters (`raise`).
struct LibraryHosting {
    QProperty<int> prepCreateCardTrigger{0};
    QProperty<int> prepGenerateSetTrigger{0};
    QProperty<int> prepRefreshTrigger{0};
    QProperty<int> recordingImportTrigger{0};
    QProperty<int> recordingRefreshTrigger{0};
    /// Written by the recordings screen while it uploads; read by the header.
    QProperty<bool> recordingUploading{false};
    QProperty<UploadProgress> recordingUploadProgress;
};
