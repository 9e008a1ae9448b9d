#pragma once

#include "Design/Kit/View.h"

class JobsModel;
class Workspace;

/// The jobs page: my jobs with their detail, the offers and the career goal.
ui::View jobsScreen(Workspace &app);

/// The page, with a model that tests hold.
ui::View jobsPage(JobsModel *model);
