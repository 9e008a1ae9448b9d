#pragma once

#include "Design/Kit/View.h"
#include "Session/Navigation/Sections.h"

class Workspace;

/// Every screen that the main window can show.
namespace ScreenTable {

ui::View section(Workspace &app, WorkspaceSection section);
ui::View signIn(Workspace &app, bool isSheet);
ui::View rightPanel(Workspace &app);

} // namespace ScreenTable
