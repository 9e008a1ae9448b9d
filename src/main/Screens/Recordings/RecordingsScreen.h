#pragma once

#include "Design/Kit/View.h"
#include "Networking/UploadProgress.h"

#include <QProperty>

class RecordingsModel;
class Workspace;

/// The interview recordings with a page header of their own.
ui::View recordingsScreen(Workspace &app);

/// What a page that hosts the recordings in a tab of its own shares with them: its header raises the two counters, and
/// shows the upload that the recordings report.
struct RecordingsHost {
    QProperty<int> &importTrigger;
    QProperty<int> &refreshTrigger;
    QProperty<bool> &uploading;
    QProperty<UploadProgress> &uploadProgress;
};

/// The recordings under the header of `host`.
ui::View hostedRecordingsScreen(Workspace &app, RecordingsHost host);

/// The page without a header, for a host that has its own: the banners, the list and the detail.
ui::View recordingsPage(RecordingsModel *model);
/// What the host's header offers: Import Audio, which shows the upload's percentage, and Refresh.
ui::View recordingsHeaderActions(RecordingsModel *model);
