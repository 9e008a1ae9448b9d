#pragma once

#include "Design/Kit/View.h"

/// Stands where a small list (the sidebar's chats, the new tab's recent files) would be, while its last load failed:
/// why, and Retry. Absent while `failure` is empty, so that the list's empty line shows only without a failure.
ui::View failedLoadNote(ui::Text failure, ui::Action retry);
