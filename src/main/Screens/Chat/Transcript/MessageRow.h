#pragma once

#include "Design/Kit/Rows.h"

class ChatModel;
struct DesktopChatMessage;

/// One message of the transcript: the user's in a bubble at the trailing edge, an answer across the whole width.
ui::View messageRow(ChatModel *chat, ui::Live<DesktopChatMessage> message);
