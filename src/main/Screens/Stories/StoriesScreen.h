#pragma once

#include "Design/Kit/View.h"

class StoriesModel;
class Workspace;

/// The community interview stories: the market, the open jobs and the author's own studio.
ui::View storiesScreen(Workspace &app);
ui::View storiesPage(StoriesModel *model);
