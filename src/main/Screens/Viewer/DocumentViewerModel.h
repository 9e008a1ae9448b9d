#pragma once

#include "Core/TaskSlot.h"
#include "Screens/Shared/ScreenModel.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Screens/Viewer/Pdf/PDFReaderController.h"
#include "Services/Documents/PreviewRenderFormat.h"
#include "Services/Documents/PreviewText.h"

enum class RenderMode { formatted, extractedText };

Phrase renderModeTitle(RenderMode mode);

/// What one viewer shows and can do. The bars follow `source`, and the body `loadedSource`: they differ while the next
/// document loads.
class DocumentViewerModel final : public ScreenModel {
public:
    DocumentViewerModel(
        Workspace &app, std::function<DesktopDocumentSource()> wantedSource, DocumentViewerOptions options);

    /// The host's binding, which `source` follows through `showWantedSource()`.
    const std::function<DesktopDocumentSource()> wantedSource;
    const DocumentViewerOptions options;
    QProperty<DesktopDocumentSource> source;

    QProperty<std::optional<DesktopDocumentSource>> loadedSource;
    /// The local file behind the loaded document; empty for Markdown text.
    QProperty<QString> resolvedURL;
    QProperty<QString> extractedText;
    /// Why the document has no text, when it could not be read.
    QProperty<Phrase> textFailure;
    QProperty<bool> loading{false};
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> actionErrorMessage;

    QProperty<RenderMode> renderMode{RenderMode::formatted};
    /// Of everything but a PDF, which has its own scale.
    QProperty<double> zoom{1};
    QProperty<bool> showSearchBar{false};
    QProperty<bool> showFullscreen{false};
    QProperty<bool> copiedToast{false};
    PDFReaderController pdfController;

    PreviewRenderFormat format() const;
    bool supportsTextToggle() const;
    bool isPDFZoomActive() const;
    bool supportsZoom() const;
    bool showsPreviewToolbar() const;
    bool showsFloatingActions() const;
    bool showsPageControls() const;
    bool offersChat() const;
    bool hasFile() const { return !resolvedURL.value().isEmpty(); }
    int zoomPercent() const;

    /// Loads it, unless it is the same document.
    void showWantedSource();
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
    void setDocument(std::optional<DesktopDocumentSource> loaded, const QString &file, const PreviewText &content);
    Task<> saveCopyOf(QString file, DesktopDocumentSource document);
    Task<> showCopiedToast();

    TaskSlot m_load;
    TaskGroup m_actions;
};
