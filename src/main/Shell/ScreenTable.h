#pragma once

#include "Design/Kit/View.h"
#include "Session/Navigation/Sections.h"

class Workspace;

/// The one place that says which screen a section shows.
ui::View screenOf(WorkspaceSection section, Workspace &app);
