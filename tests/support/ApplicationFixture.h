#pragma once

#include "Shell/DesktopApp.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

/// The whole application in this process: the real controller and main window, over a WorkspaceFixture.
///
///     struct JourneyTest : testing::Test, ApplicationFixture {};    // then `window.click("Interview Prompt")`
class ApplicationFixture : public WorkspaceFixture {
public:
    explicit ApplicationFixture(const WorkspaceSetup &setup = {});

private:
    struct Windows {
        explicit Windows(Workspace &app);

        DesktopApp controller;
        WindowDriver driver{controller.mainWindow()};
    };
    std::optional<Windows> m_windows{std::in_place, app};

public:
    DesktopApp &controller = m_windows->controller;
    WindowDriver &window = m_windows->driver;

    /// Quits and starts again on the same profile. `controller` and `window` stay valid.
    void restart();
};
