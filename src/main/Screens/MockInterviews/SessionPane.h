#pragma once

#include "Design/Kit/View.h"

class MockInterviewsModel;

/// The open session: its header and actions, the conversation, and the composer of the next answer.
ui::View sessionPane(MockInterviewsModel *model);
