#pragma once

#include "Design/Kit/View.h"
#include "Services/Documents/DesktopDocumentSource.h"

class Workspace;

struct DocumentViewerOptions {
    bool allowFullscreen = false;
    /// The tab names the document already, so the toolbar is shorter, or left out.
    bool embeddedInTab = false;
    /// Each adds its control to the toolbar.
    ui::Action onDelete{};
    ui::Action onClose{};
    /// The document has gone to the chat: a host that covers the chat should make way.
    ui::Action onAskAI{};
};

/// Shows a document with the renderer that suits it, in all the room it is offered.
ui::View desktopDocumentViewer(Workspace &app, DesktopDocumentSource source, DocumentViewerOptions options = {});

/// Follows `source`, which reads properties as a binding does. One document stays in sight until the next has loaded.
ui::View desktopDocumentViewer(
    Workspace &app, std::function<DesktopDocumentSource()> source, DocumentViewerOptions options = {});
