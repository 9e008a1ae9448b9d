#pragma once

#include "Design/Kit/View.h"

class RecordingsModel;
class Workspace;

/// The interview recordings with a page header of their own.
ui::View recordingsScreen(Workspace &app);

/// The page without a header, for a host that has its own: the banners, the list and the detail.
ui::View recordingsPage(RecordingsModel *model);
/// What the host's header offers: Import Audio, which shows the upload's percentage, and Refresh.
ui::View recordingsHeaderActions(RecordingsModel *model);
