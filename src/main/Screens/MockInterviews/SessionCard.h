#pragma once

#include "Design/Kit/View.h"
#include "Domain/MockInterview.h"

class MockInterviewsModel;

/// One session of the list: the wider card of the grid, or the narrower one of the column beside an open session.
ui::View sessionCard(MockInterviewsModel *model, const InterviewSession &session, bool browse);
