#pragma once

#include "Core/Task.h"

/// Clears the private temporary folder, which the system never does: of the scratch files that a crash left behind, and
/// of whatever has lain unused for days. Start it at launch, before anything is put there.
Task<> sweepTemporaryFolder();
