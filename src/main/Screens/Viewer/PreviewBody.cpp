/*
 * Chooses what fills the viewer for the document that the model has loaded. The model's state is
 * boiled down to a small key, a Rendering; a new key makes a new renderer for its format, and an
 * equal key leaves the present one in place. Without a loaded source there is no key, and a
 * failure, a progress view or an invitation to choose a document appears instead. The views read
 * the model through closures and properties, so they follow it without being built again.
 */
#include "Screens/Viewer/PreviewBody.h"

#include "Design/Kit.h"
#include "Design/Web/PlainTextView.h"
#include "Design/Web/WebDocumentView.h"
#include "Screens/Viewer/AudioPreview.h"
#include "Screens/Viewer/DocumentViewerModel.h"
#include "Screens/Viewer/ImagePreview.h"
#include "Screens/Viewer/Pdf/PdfView.h"
#include "Screens/Viewer/PreviewProgress.h"
#include "Screens/Viewer/QuickLookView.h"

using namespace ui;

namespace {

/// When this changes, the renderer is made anew. Otherwise it stays, with its scroll position, and follows the content.
struct Rendering {
    PreviewRenderFormat format;
    /// The file, or the title of a Markdown text.
    QString identity;

    // Compares both members, so a change of format alone is enough for a new renderer, even for
    // the same file.
    bool operator==(const Rendering &) const = default;
};

std::optional<Rendering> renderingOf(const DocumentViewerModel &model)
{
    const std::optional<DesktopDocumentSource> &loaded = model.loadedSource.value();
    if (!loaded)
        return {};
    // The extension alone decides the format; the content is not looked at here.
    const PreviewRenderFormat format = detectPreviewFormat(loaded->fileExtension());
    // The image preview holds on to one picture until it has decoded the next.
    if (format == PreviewRenderFormat::image)
        return Rendering{format, {}};
    // The resolved path comes first, and the display name stands in when there is none. A text
    // whose wording changes under the same title therefore keeps its renderer.
    const QString &file = model.resolvedURL.value();
    return Rendering{format, file.isEmpty() ? loaded->displayName() : file};
}

// Shows the formatted view or the extracted text, as renderMode says. The order of the cases
// matters: text that is already there stays in sight during loading, and the notice is left for
// when loading has ended with no text.
View withTextMode(DocumentViewerModel *model, const View &formatted)
{
    const Phrase scan = text("该文件可能是纯图片扫描件，可切回「原貌」查看。",
        "This file may be an image-only scan. Switch back to Preview mode to view it.");
    const View noText = emptyState({
        .icon = u"doc.text.magnifyingglass"_s,
        .title = text("未提取到可读文字", "No Extractable Text"),
        .subtitle = [=] { return model->textFailure.value().isEmpty() ? scan() : model->textFailure.value()(); },
    });
    return firstOf(
        {
            {[=] { return model->renderMode.value() == RenderMode::formatted; }, formatted},
            {notEmpty(model->extractedText), nativePlainTextView(model->extractedText, model->zoom)},
            {model->loading, loadingPreview()},
        },
        noText);
}

View renderer(DocumentViewerModel *model, const Rendering &rendering)
{
    // Relies on the caller: a Rendering exists only while loadedSource holds a value, so the
    // optional can be dereferenced. The copy fixes the name and the extension for as long as this
    // renderer lives.
    const DesktopDocumentSource loaded = *model->loadedSource.value();
    // A file of data under a text's name has no text to show.
    const auto orNoPreview = [=](const View &content) {
        return when(notEmpty(model->textFailure), noPreviewState(model->textFailure), content);
    };
    const auto webDocument = [=](PlexoraWebFormat format) {
        return orNoPreview(plexoraWebDocumentView(
            model->extractedText, {.format = format, .zoom = model->zoom, .name = loaded.displayName()}));
    };
    // There is no default case, so a compiler can warn about a format that is not handled. A value
    // that got past the switch would be undefined behaviour.
    switch (rendering.format) {
    case PreviewRenderFormat::pdf:
        return withTextMode(model, plexoraPDFView(model->pdfController));
    case PreviewRenderFormat::office:
        return withTextMode(
            model, plexoraQuickLookView(model->resolvedURL, loaded.fileExtension(), model->extractedText));
    case PreviewRenderFormat::image:
        return plexoraImagePreviewView(model->resolvedURL, model->zoom);
    case PreviewRenderFormat::audio:
        return plexoraAudioPreviewView(model->resolvedURL, loaded.displayName());
    case PreviewRenderFormat::text:
        return orNoPreview(nativePlainTextView(model->extractedText, model->zoom));
    case PreviewRenderFormat::markdown:
        return webDocument(PlexoraWebFormat::markdown);
    case PreviewRenderFormat::csv:
        return webDocument(PlexoraWebFormat::csv);
    case PreviewRenderFormat::tsv:
        return webDocument(PlexoraWebFormat::tsv);
    case PreviewRenderFormat::json:
        return webDocument(PlexoraWebFormat::json);
    }
    Q_UNREACHABLE();
}

// An error comes before progress: while errorMessage is set, the notice with its Retry button
// shows even if loading is on.
View withoutDocument(DocumentViewerModel *model)
{
    const View failure = emptyState({
        .icon = u"exclamationmark.triangle"_s,
        .title = text("无法加载文档预览", "Preview Unavailable"),
        .subtitle = model->errorMessage,
        .actionTitle = text("重试", "Retry"),
        .action = [=] { model->loadSource(); },
    });
    return firstOf({{notEmpty(model->errorMessage), failure}, {model->loading, loadingPreview()}},
        emptyState({.icon = u"doc"_s, .title = text("选择文档以预览", "Select a Document")}));
}

} // namespace

View previewBody(DocumentViewerModel *model)
{
    const auto document = [=](const Rendering &rendering) {
        // The badge lies over a document that is still loaded; when none is, withoutDocument fills
        // the area with the larger progress view.
        return layers({renderer(model, rendering)})
            .fill()
            .overlay(when(model->loading, loadingBadge().padding(Theme::Space::medium)), Align::TopTrailing);
    };
    return layers({whenSome([=] { return renderingOf(*model); }, document, withoutDocument(model))}).fill();
}
