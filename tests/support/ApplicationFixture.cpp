/*
 * Builds the windows over the workspace's app, and on a restart takes them down before the
 * workspace restarts beneath them.
 */
#include "support/ApplicationFixture.h"

#include "Localisation/DesktopL10n.h"

ApplicationFixture::ApplicationFixture(const WorkspaceSetup &setup) : WorkspaceFixture(setup) {}

ApplicationFixture::Windows::Windows(Workspace &app) : controller(app)
{
    DesktopL10n::install();
    controller.launch();
}

void ApplicationFixture::restart()
{
    m_windows.reset();
    WorkspaceFixture::restart();
    m_windows.emplace(app);
}
