#pragma once

#include "Design/Kit/View.h"
#include "Session/Navigation/RightArtifactTab.h"

class Workspace;

/// The body of a tab that is not blank: its document in the viewer, once that has been fetched.
ui::View artifactTabContentView(Workspace &app, const RightArtifactKind &kind);
