#pragma once

#include "Design/Kit/View.h"

class MockInterviewsModel;
class Workspace;

/// Text mock interviews with the service's AI interviewer: the sessions, the open one, and their reviews.
ui::View mockInterviewsScreen(Workspace &app);
/// The same page over a model that the caller holds.
ui::View mockInterviewsPage(MockInterviewsModel *model);
