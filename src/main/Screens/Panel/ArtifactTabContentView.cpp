/*
 * Shows the state of a tab's load: the document, progress, or an error with a retry. The view
 * decides nothing about loading; it follows the model's properties, and retry calls `loadArtifact`
 * again.
 */
#include "Screens/Panel/ArtifactTabContentView.h"

#include "Design/Kit.h"
#include "Screens/Panel/ArtifactTabModel.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Screens/Viewer/PreviewProgress.h"

using namespace ui;

namespace {

View failedLoad(ArtifactTabModel *model)
{
    return column({
                      errorBanner(model->errorMessage).maxWidth(Theme::Size::paneMessage),
                      secondaryButton(text("重试", "Retry")).onClick([=] { model->loadArtifact(); }),
                  })
        .align(Align::Center)
        .spacing(Theme::Space::medium)
        .padding(Theme::Space::page)
        .fill();
}

View tabContent(ArtifactTabModel *model)
{
    const Flag hasSource = [=] { return model->resolvedSource.value().has_value(); };
    // Dereferences without a check, so it may be called only while `hasSource` holds.
    const auto source = [=] { return *model->resolvedSource.value(); };
    // The order matters: a document at hand wins over progress and errors, so a reload in the
    // background doesn't take it off the screen.
    return layers({firstOf({
                      {hasSource, desktopDocumentViewer(model->app, source, {.embeddedInTab = true})},
                      {model->loading, loadingPreview(text("正在加载文档预览…", "Loading artifact…"))},
                      {notEmpty(model->errorMessage), failedLoad(model)},
                  })})
        .fill();
}

} // namespace

View artifactTabContentView(Workspace &app, const RightArtifactKind &kind)
{
    return withModel(tabContent, app, kind);
}
