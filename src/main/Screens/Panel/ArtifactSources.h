#pragma once

#include "Core/Task.h"
#include "Session/Navigation/RightArtifactTab.h"

struct SharedState;

/// What the viewer shows for a tab that is not blank. Asks the service for all but a document, which is at hand.
Task<DesktopDocumentSource> fetchArtifactSource(RightArtifactKind kind, SharedState *shared);
