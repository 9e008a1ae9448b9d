#pragma once

#include "Design/Kit/View.h"

class ChatModel;

/// The error, the information and the store notice, each while it has a text, as rows of the column around them.
ui::View chatBanners(ChatModel *chat);
