#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The transcript's title, and the session at a glance: connecting, recording, and who can be heard.
ui::View transcriptHeader(LiveModel *model);
