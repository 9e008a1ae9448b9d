/*
 * Builds the recordings page from its banners, the list and the detail, and offers it in two
 * forms: under a header of its own, or as a pane for a page that brings the header. The views read
 * the model's properties and pass what the user does back to the model. The page's appearing and
 * disappearing also reach the model, which starts and stops its polls by them.
 */
#include "Screens/Recordings/RecordingsScreen.h"

#include "Design/Kit.h"
#include "Screens/Recordings/RecordingDetail.h"
#include "Screens/Recordings/RecordingList.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View banners(RecordingsModel *model)
{
    return bannerStack(
        {
            {BannerKind::error, model->recordings.error},
            {BannerKind::error, model->jobs.error},
            {BannerKind::error, model->errorMessage},
            {BannerKind::information, model->infoMessage},
        },
        {.margins = pageBannerMargins});
}

/// Import Audio, which shows the upload's percentage, and Refresh.
View headerActions(RecordingsModel *model)
{
    RecordingImports *imports = &model->imports;
    const View import = brandButton(imports->importTitle(), "square.and.arrow.down")
                            .onClick([=] { imports->importRecordingFile(); })
                            .disabled(imports->uploading);
    const View refresh = quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->reload(); });
    return row({import, refresh}).spacing(Theme::Space::small);
}

Dialog deleteConfirmation(RecordingsModel *model)
{
    // A function rather than a fixed text, because the dialog is set up with the page, before a
    // recording is chosen for deletion. The title is read when the text is needed, and is that of
    // an empty recording while none is chosen.
    const Text message = [=] {
        const QString title = model->recordingPendingDelete.value().value_or(InterviewRecording()).title;
        return text("将永久删除录音「%1」及其转写内容。", "This will permanently delete \"%1\" and its transcript.")
            .arg(title)();
    };
    return confirmation({
        .title = text("确认删除该录音？", "Delete this recording?"),
        .message = message,
        .confirm = text("删除", "Delete"),
        .act = [=] { model->deletePendingRecording(); },
    });
}

View recordingsWithHeader(RecordingsModel *model)
{
    const View header =
        pageHeader(sidebarButton(model->app), {pageTitle(text("录音", "Recordings"))}, {headerActions(model)});
    return column({header, recordingsPage(model).fill()});
}

} // namespace

View recordingsPage(RecordingsModel *model)
{
    const View content = column({banners(model), recordingsSplitView(model, recordingDetailPane(model)).fill()});
    const DesktopDropOverlay overlay{
        .icon = "waveform.badge.plus",
        .title = text("松开以导入录音", "Drop Audio File to Import"),
        .subtitle = text("支持 M4A、MP3、WAV、AAC、OGG、AIFF、WEBM，自动转写并整理纪要。",
            "Supports M4A, MP3, WAV, AAC, OGG, AIFF, and WEBM with automatic transcription and notes."),
        .cornerRadius = Theme::Radius::large,
    };
    // The dialog hangs on `recordingPendingDelete`, so `requestDeletion` on the model is enough to
    // bring up the question. Only its confirmation calls `deletePendingRecording`.
    return acceptFileDrops(content.fill().background(Theme::background), overlay,
        [=](const QStringList &files) { model->imports.importDropped(files); })
        .dialog(presence(model->recordingPendingDelete), deleteConfirmation(model))
        .onAppear([=] { model->appeared(); })
        .onDisappear([=] { model->disappeared(); });
}

HostedPane recordingsPane(Workspace &app)
{
    // The views capture a plain pointer to the model, so the pane receives the shared pointer
    // along with them. Page and header actions must be given the same model, or the button would
    // show another model's upload.
    const auto model = std::make_shared<RecordingsModel>(app);
    return paneOf(model, recordingsPage(model.get()), {headerActions(model.get())});
}

View recordingsScreen(Workspace &app)
{
    return withModel(recordingsWithHeader, app);
}
