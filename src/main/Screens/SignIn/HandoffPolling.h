#pragma once

#include "Core/Task.h"
#include "Services/DesktopAPI/BrowserHandoff.h"

class Workspace;

/// Asks the service again and again until the user has finished in the browser, then signs in and brings the window
/// to the front. Fails when the service refuses, stays out of reach, or five minutes have passed.
Task<> pollHandoff(Workspace *app, BrowserHandoff handoff);
