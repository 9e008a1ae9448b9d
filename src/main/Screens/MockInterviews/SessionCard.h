#pragma once

#include "Design/Kit/View.h"
#include "Domain/MockInterview.h"

class MockInterviewsModel;

/// One session of the list, which opens it.
ui::View sessionCard(MockInterviewsModel *model, const InterviewSession &session);
