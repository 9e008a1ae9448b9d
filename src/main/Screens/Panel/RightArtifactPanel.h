#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The tabbed pane beside the chat: documents, resumes and the career memory, and a launcher in each blank tab.
ui::View rightArtifactPanel(Workspace &app);
