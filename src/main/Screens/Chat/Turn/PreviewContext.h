#pragma once

#include "Core/Task.h"
#include "Data/Requests.h"
#include "Session/Navigation/RightArtifactTab.h"

class DesktopAPI;

/// What a tab of the right panel shows, as a file to send along with a turn. Never fails: a tab that cannot be read
/// gives nothing, as does one that the service can read by itself.
Task<std::optional<DesktopChatContextPayload>> previewContextOf(RightArtifactTab tab, DesktopAPI *api);
