#pragma once

#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "support/FakeDesktop.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/ShownDocument.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

/// A viewer in a window of its own.
struct ViewerFixture : testing::Test, WorkspaceFixture {
    using Source = DesktopDocumentSource;

    /// Opens the window, or has the viewer that is in it move on to `next`.
    void show(const Source &next)
    {
        source = next;
        if (!window)
            window.emplace(desktopDocumentViewer(app, [this] { return *source.value(); }, options));
        ui::settle();
    }

    void showFile(const QString &path) { show(Source::localFile(path)); }

    Source upload(const QString &name, const QByteArray &bytes)
    {
        return Source::remoteUploaded(await(app.api.repository.uploadDocument(bytes, name, u"text/plain"_s)));
    }

    ScratchFolder files;
    FakeLauncher desktop;
    DocumentViewerOptions options;
    QProperty<std::optional<Source>> source;
    std::optional<WindowDriver> window;
};
