#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/HostCommands.h"

class RecordingsModel;
class Workspace;

/// The interview recordings with a page header of their own.
ui::View recordingsScreen(Workspace &app);

/// The recordings for a page that hosts them under its own header: the page, and for the header Import Audio, which
/// shows the upload's percentage, and Refresh, which share one model.
HostedPane recordingsPane(Workspace &app);

/// The page without a header: the banners, the list and the detail.
ui::View recordingsPage(RecordingsModel *model);
