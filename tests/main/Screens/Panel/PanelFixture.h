/*
 * Shows the right artifact panel in a test window of its own and fills the account behind it
 * through the repository. Each saving helper waits for the reply and returns the ID that came
 * back. A test calls showPanel itself, so that it can first open tabs or set up the service's
 * replies.
 */
#pragma once

#include "Domain/Knowledge.h"
#include "Domain/Resume.h"
#include "Screens/Panel/RightArtifactPanel.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

/// The right panel in a window of its own, over an account that starts empty.
struct PanelFixture : testing::Test, WorkspaceFixture {
    using Kind = RightArtifactKind;

    void showPanel()
    {
        app.rightPanelOpen = true;
        window.emplace(rightArtifactPanel(app), QSize(520, 720));
    }

    QString saveResume(const QString &title, const QString &content = u"Text"_s, std::optional<QString> id = {})
    {
        return await(app.api.repository.saveResume({title, content}, id)).id;
    }

    QString addKnowledge(const QString &title, const QString &content = u"Text"_s, const QString &category = {})
    {
        return await(app.api.repository.saveKnowledge({title, content, category}, {})).id;
    }

    QString upload(const QString &name)
    {
        return await(app.api.repository.uploadDocument("Uploaded words", name, u"text/plain"_s)).id;
    }

    // Read from the application's state and not from the window, so it works before showPanel too.
    QStringList tabTitles() const
    {
        QStringList titles;
        for (const RightArtifactTab &tab : app.rightTabs.value())
            titles.append(tab.title());
        return titles;
    }

    ScratchFolder files;
    FakeFileDialogs dialogs;
    // Empty until showPanel, so it must not be dereferenced earlier.
    std::optional<WindowDriver> window;
};
