#pragma once

#include "Design/Kit/Rows.h"

class MessageActions;
struct DesktopChatMessage;

/// The tool calls of an answer: a capsule that sums them up, and opens a list with one line for each.
ui::View toolSection(MessageActions *actions, ui::Live<DesktopChatMessage> message);
