/*
 * Lays out the document viewer: the bars that apply, each above a divider, then the preview
 * itself. Both public functions end in one model per viewer, and the bars and body read their
 * state from it. A change in the host's wanted source goes to the model, which decides whether to
 * load.
 */
#include "Screens/Viewer/DesktopDocumentViewer.h"

#include "Design/Kit.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Viewer/DocumentViewerModel.h"
#include "Screens/Viewer/PreviewBody.h"
#include "Screens/Viewer/ViewerBars.h"
#include "Screens/Viewer/ViewerToolbar.h"

using namespace ui;

namespace {

/// The sheet shrinks from this to fit a smaller window.
constexpr QSize fullscreenSize(1280, 960);

// The sheet holds a second complete viewer with a model of its own, so its zoom and search are
// separate from the viewer beneath. It reads this model's `source`, and so follows it to another
// document.
View fullscreenSheet(DocumentViewerModel *model)
{
    const auto close = [=] { model->showFullscreen = false; };
    const auto source = [=] { return model->source.value(); };
    const View header = row({
                                label([=] { return source().displayName(); })
                                    .font(Theme::Type::headline, Weight::Semibold)
                                    .color(Theme::ink)
                                    .lineLimit(1),
                                spacer(Theme::Space::small),
                                secondaryButton(text("关闭", "Close")).onClick(close),
                            })
                            .padding(Theme::Space::pane, 0)
                            .height(Theme::Size::viewerWindowBar)
                            .background(Theme::listPane);

    // Sending the document to the chat closes the sheet, which would otherwise cover it.
    // `allowFullscreen` keeps its default of false here.
    return column({header, divider(), desktopDocumentViewer(model->app, source, {.onAskAI = close})})
        .frame({.idealWidth = fullscreenSize.width(),
            .maxWidth = unbounded,
            .idealHeight = fullscreenSize.height(),
            .maxHeight = unbounded});
}

View aboveDivider(const View &bar)
{
    return column({bar, divider()});
}

View viewer(DocumentViewerModel *model)
{
    const Flag showsToolbar = [=] { return model->showsPreviewToolbar(); };
    // The model offers these only when the toolbar is hidden, so the two never show together.
    const Flag showsFloatingActions = [=] { return model->showsFloatingActions(); };
    const View body = previewBody(model).overlay(
        when(showsFloatingActions, floatingActions(model).padding(0, Theme::Space::medium, Theme::Space::card, 0)),
        Align::TopTrailing);

    // The bars sit outside the body, so they take height from it rather than cover it. The search
    // bar needs both an active PDF preview and `showSearchBar`.
    return column({
                      when(showsToolbar, aboveDivider(viewerToolbar(model))),
                      when([=] { return model->supportsZoom(); }, aboveDivider(secondaryControlBar(model))),
                      when([=] { return model->isPDFZoomActive(); },
                          aboveDivider(pdfSearchBar(model)).revealed(model->showSearchBar, Align::Top)),
                      when(notEmpty(model->actionErrorMessage),
                          aboveDivider(dismissibleErrorBanner(model->actionErrorMessage)
                                  .padding(Theme::Space::card, Theme::Space::small))),
                      body,
                  })
        .fill()
        .background(Theme::background)
        .sheet(model->showFullscreen, [=] { return fullscreenSheet(model); })
        .onChange([=] { return std::optional(model->wantedSource()); }, [=] { model->showWantedSource(); });
}

} // namespace

View desktopDocumentViewer(Workspace &app, DesktopDocumentSource source, DocumentViewerOptions options)
{
    // Wraps the fixed document in a function that gives the same one every time, so both overloads
    // share one path and this one never sees a change.
    return desktopDocumentViewer(app, [source = std::move(source)] { return source; }, std::move(options));
}

View desktopDocumentViewer(Workspace &app, std::function<DesktopDocumentSource()> source, DocumentViewerOptions options)
{
    return withModel(viewer, app, std::move(source), std::move(options));
}
