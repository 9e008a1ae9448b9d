/*
 * Holds the state of one viewer and loads its document. Markdown text is set at once, while a file
 * is first resolved to a local path and then read in a task that a newer load cancels. What the
 * bars offer is worked out from the format, the file and the text. PDF zoom goes to the PDF
 * controller, other zoom to a factor kept here.
 */
#include "Screens/Viewer/DocumentViewerModel.h"

#include "Core/Activity.h"
#include "Core/Clock.h"
#include "Core/TextRules.h"
#include "Platform/Clipboard.h"
#include "Platform/Launcher.h"
#include "Services/Documents/DesktopPreviewCache.h"
#include "Session/DesktopFilePicker.h"
#include "Session/Workspace.h"

namespace {

// From 1, zooming in gives 1.12, 1.24 and so on to 1.72, and the seventh step stops at 1.8 instead
// of 1.84. Zooming out gives 0.88, 0.76, then 0.75.
constexpr double zoomStep = 0.12;
constexpr double leastZoom = 0.75;
constexpr double mostZoom = 1.8;
constexpr Duration copiedToastTime = 1500ms;
constexpr qsizetype mostChatCharacters = 30'000;

// Handles uploads and local files only: `loadSource()` takes Markdown out first, since the last
// line dereferences the local file without a check. The parameters are values because the
// coroutine may outlive its caller's objects.
Task<QString> localFileOf(DesktopDocumentSource source, QuorvantaRepository repository, QString ownerID)
{
    if (const auto *upload = source.as<UploadedDocument>())
        co_return co_await DesktopPreviewCache::resolveFile(*upload, std::move(repository), std::move(ownerID));
    co_return source.as<DesktopDocumentSource::LocalFile>()->path;
}

} // namespace

Phrase renderModeTitle(RenderMode mode)
{
    return mode == RenderMode::formatted ? text("原貌", "Preview") : text("文本", "Text");
}

// `this->` matters: the parameter of the same name has already been moved from. The member is
// declared before `source`, so it is ready when `source` is initialised from it.
DocumentViewerModel::DocumentViewerModel(
    Workspace &app, std::function<DesktopDocumentSource()> wantedSource, DocumentViewerOptions options)
    : ScreenModel(app), wantedSource(std::move(wantedSource)), options(std::move(options)), source(this->wantedSource())
{
    loadSource();
}

PreviewRenderFormat DocumentViewerModel::format() const
{
    return detectPreviewFormat(source.value().fileExtension());
}

bool DocumentViewerModel::supportsTextToggle() const
{
    return format() == PreviewRenderFormat::pdf || format() == PreviewRenderFormat::office;
}

bool DocumentViewerModel::isPDFZoomActive() const
{
    return format() == PreviewRenderFormat::pdf && renderMode.value() == RenderMode::formatted;
}

bool DocumentViewerModel::supportsZoom() const
{
    return isPDFZoomActive() || format() == PreviewRenderFormat::image;
}

bool DocumentViewerModel::showsPreviewToolbar() const
{
    return !options.embeddedInTab || supportsTextToggle() || hasFile() || options.onDelete || options.onClose;
}

// Covers a document in a tab with no file and no delete or close action, such as Markdown text,
// where the toolbar is hidden but the chat is still on offer.
bool DocumentViewerModel::showsFloatingActions() const
{
    return !showsPreviewToolbar() && offersChat();
}

bool DocumentViewerModel::showsPageControls() const
{
    return isPDFZoomActive() && pdfController.pageCount() > 0;
}

bool DocumentViewerModel::offersChat() const
{
    return !extractedText.value().isEmpty() || format() == PreviewRenderFormat::markdown;
}

int DocumentViewerModel::zoomPercent() const
{
    return isPDFZoomActive() ? pdfController.scalePercent() : qRound(zoom * 100);
}

void DocumentViewerModel::showWantedSource()
{
    const DesktopDocumentSource next = wantedSource();
    // Compared before `source` is overwritten, or the document would be compared with itself. The
    // new value is stored even for the same document, so a changed name reaches the bars without a
    // reload.
    const bool isSameDocument = next.cacheKey() == source.value().cacheKey();
    source = next;
    if (!isSameDocument)
        loadSource();
}

void DocumentViewerModel::loadSource()
{
    // The Markdown branch starts no task of its own, so an earlier load must be cancelled here or
    // it could later replace the text. `loadedSource` is left alone, which keeps the previous
    // document in sight.
    m_load.cancel();
    errorMessage = Phrase();
    actionErrorMessage = Phrase();
    renderMode = RenderMode::formatted;
    zoom = 1;
    showSearchBar = false;
    pdfController.clearSearch();

    const DesktopDocumentSource requested = source;
    if (const auto *markdown = requested.as<DesktopDocumentSource::Markdown>())
        setDocument(requested, {}, {.text = markdown->content});
    else
        m_load.start(loadFile(requested));
}

Task<> DocumentViewerModel::loadFile(DesktopDocumentSource requested)
{
    const BusyScope busy(loading);
    try {
        const QString file = co_await localFileOf(requested, app.api.repository, user->userID);
        if (format() != PreviewRenderFormat::pdf) {
            setDocument(requested, file, co_await readPreviewText(file, requested.fileExtension()));
            co_return;
        }
        // The pages need not wait for their text, which takes longer.
        setDocument(requested, file, {});
        // Must follow `setDocument()`, which closes whatever the controller has open. For the same
        // reason the text is assigned directly below. `loading` stays true until that text is
        // read, so copying and saving wait for it too.
        co_await pdfController.loadDocument(file);
        const PreviewText content = co_await readPreviewText(file, requested.fileExtension());
        extractedText = content.text;
        textFailure = content.failure;
    } catch (const std::exception &failure) {
        setDocument({}, {}, {});
        errorMessage = phraseOf(failure);
    }
}

// `loadedSource` is set last, so anything that reacts to it finds the file and the text of the new
// document in place.
void DocumentViewerModel::setDocument(
    std::optional<DesktopDocumentSource> loaded, const QString &file, const PreviewText &content)
{
    pdfController.closeDocument();
    resolvedURL = file;
    extractedText = content.text;
    textFailure = content.failure;
    loadedSource = std::move(loaded);
}

void DocumentViewerModel::zoomIn()
{
    if (isPDFZoomActive())
        pdfController.zoomIn();
    else
        zoom = std::min(zoom + zoomStep, mostZoom);
}

void DocumentViewerModel::zoomOut()
{
    if (isPDFZoomActive())
        pdfController.zoomOut();
    else
        zoom = std::max(zoom - zoomStep, leastZoom);
}

void DocumentViewerModel::resetZoom()
{
    if (isPDFZoomActive())
        pdfController.fitToWidth();
    else
        zoom = 1;
}

void DocumentViewerModel::toggleSearchBar()
{
    showSearchBar = !showSearchBar;
    if (!showSearchBar)
        pdfController.clearSearch();
}

void DocumentViewerModel::copyText()
{
    if (loading)
        return;
    copyToClipboard(extractedText);
    m_actions.start(showCopiedToast());
}

Task<> DocumentViewerModel::showCopiedToast()
{
    const BusyScope showing(copiedToast);
    co_await sleepFor(copiedToastTime);
}

void DocumentViewerModel::sendDocumentToChat()
{
    // Text of 45,000 plain ASCII characters is sent as its first 30,000, while `sizeBytes` still
    // gives the UTF-8 size of the whole, 45,000.
    const QString content = extractedText;
    if (loading || isBlank(content))
        return;
    const QString name = source.value().displayName();
    const QString extension = source.value().fileExtension();
    const DesktopContextFilePayload file{
        .relativePath = name,
        .filename = name,
        .fileType = extension.isEmpty() ? u"txt"_s : extension,
        .content = firstCharacters(content, mostChatCharacters),
        .sizeBytes = content.toUtf8().size(),
    };
    const Phrase prompt =
        text("请帮我阅读并总结「%1」的核心要点。", "Please review and summarize the key points of \"%1\".");
    app.openChatWithDesktopContext(name, {file}, prompt.arg(name)());
    if (options.onAskAI)
        options.onAskAI();
}

void DocumentViewerModel::openWithDefaultApp()
{
    if (!loading)
        launcher().openFile(resolvedURL);
}

void DocumentViewerModel::revealInFileManager()
{
    if (!loading)
        launcher().revealFile(resolvedURL);
}

void DocumentViewerModel::saveFileCopy()
{
    // The task takes its own copies of the path and the source, so moving to another document does
    // not change what is saved.
    if (!loading)
        m_actions.start(saveCopyOf(resolvedURL, source));
}

Task<> DocumentViewerModel::saveCopyOf(QString file, DesktopDocumentSource document)
{
    try {
        co_await DesktopFilePicker::copyFile(file, document.displayName(), document.fileExtension());
    } catch (const std::exception &failure) {
        // Goes to the action message rather than `errorMessage`, so a failed copy shows as a
        // banner above the document. The next load clears it.
        actionErrorMessage = text("保存文件副本失败：%1", "Failed to save copy: %1").arg(phraseOf(failure));
    }
}
