#pragma once

#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/Prompt/Feed.h"
#include "Session/Workspace.h"
#include "Shell/DesktopApp.h"

#include <optional>

class SingleInstance;

/// The application object: everything that lives as long as the process does.
class Delegate {
public:
    /// Launches the application, and shuts it down in order once it is asked to quit. Gives the exit status.
    int run(SingleInstance &instance);

private:
    Feed m_feed;
    DesktopAPI m_api{true};
    Workspace m_workspace{m_feed, m_api};
    /// Built once the keyring has been asked, so that it answers while the window is made.
    std::optional<DesktopApp> m_desktopApp;
};
