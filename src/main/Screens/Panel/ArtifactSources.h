#pragma once

#include "Core/Task.h"
#include "Session/Navigation/RightArtifactTab.h"

#include <functional>

struct SharedState;

/// What the viewer shows for a tab that is not blank, worded in the interface language each time it is called, so
/// that a binding that calls it follows the language.
using ArtifactSource = std::function<DesktopDocumentSource()>;

/// Asks the service for all but a document, which is at hand.
Task<ArtifactSource> fetchArtifactSource(RightArtifactKind kind, SharedState *shared);
