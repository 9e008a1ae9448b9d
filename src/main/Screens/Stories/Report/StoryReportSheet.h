#pragma once

#include "Design/Kit/View.h"
#include "Domain/Story.h"

#include <functional>

class Workspace;

/// Reports a story to the service, with a reason and what the reader adds. `onSubmitted` runs once, on success.
ui::View storyReportSheet(
    Workspace &app, InterviewStory story, std::function<void()> dismiss, std::function<void()> onSubmitted);
