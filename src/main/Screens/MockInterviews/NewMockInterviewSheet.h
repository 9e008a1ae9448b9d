#pragma once

#include "Screens/MockInterviews/NewMockInterviewModel.h"

#include "Design/Kit/View.h"

/// Sets up a mock interview. `onCreated` is called with the session once the service has made it, even if the sheet
/// was closed meanwhile.
ui::View newMockInterviewSheet(Workspace &app, ui::Action dismiss, NewMockInterviewModel::Choices choices,
    std::function<void(const InterviewSession &)> onCreated);
