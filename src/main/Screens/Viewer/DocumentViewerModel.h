#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Screens/Viewer/Pdf/PDFReaderController.h"
#include "Services/Documents/PreviewRenderFormat.h"

enum class RenderMode { formatted, extractedText };

Phrase renderModeTitle(RenderMode mode);

/// What one viewer shows and can do. The bars follow `source`, and the body `loadedSource`: they differ while the next
/// document loads.
class DocumentViewerModel {
public:
    DocumentViewerModel(Workspace &app, const DesktopDocumentSource &source, DocumentViewerOptions options);

    Workspace &app;
    const DocumentViewerOptions options;
    QProperty<DesktopDocumentSource> source;

    QProperty<std::optional<DesktopDocumentSource>> loadedSource;
    /// The local file behind the loaded document; empty for Markdown text.
    QProperty<QString> resolvedURL;
    QProperty<QString> extractedText;
    QProperty<bool> loading{false};
    QProperty<QString> errorMessage;
    QProperty<QString> actionErrorMessage;

    QProperty<RenderMode> renderMode{RenderMode::formatted};
    /// Of everything but a PDF, which has its own scale.
    QProperty<double> zoom{1};
    QProperty<bool> showSearchBar{false};
    QProperty<bool> showFullscreen{false};
    QProperty<bool> copiedToast{false};
    PDFReaderController pdfController;
    Signal<> handedToChat;

    PreviewRenderFormat format() const;
    bool supportsTextToggle() const;
    bool isPDFZoomActive() const;
    bool supportsZoom() const;
    bool showsPreviewToolbar() const;
    bool offersChat() const;
    int zoomPercent() const;

    /// Loads `next`, unless it is the same document.
    void show(const DesktopDocumentSource &next);
    void loadSource();

    void zoomIn();
    void zoomOut();
    void resetZoom();
    void toggleSearchBar();

    // These do nothing during a load, when the text and the file are still the previous document's.
    void copyText();
    void sendDocumentToChat();
    void openWithDefaultApp();
    void revealInFileManager();
    void saveFileCopy();

private:
    Task<> loadFile(DesktopDocumentSource requested);
    void setDocument(std::optional<DesktopDocumentSource> loaded, const QString &file, const QString &content);
    Task<> saveCopyOf(QString file, DesktopDocumentSource document);
    Task<> showCopiedToast();

    TaskSlot m_load;
    TaskGroup m_actions;
};
