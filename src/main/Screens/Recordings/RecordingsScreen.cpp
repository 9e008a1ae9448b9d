#include "Screens/Recordings/RecordingsScreen.h"

#include "Core/Observation.h"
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
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::information, model->infoMessage}},
        {.margins = {24, 8, 24, 0}});
}

Dialog deleteConfirmation(RecordingsModel *model)
{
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
    const View header = pageHeader(
        sidebarButton(model->app), {pageTitle(text("录音", "Recordings"))}, {recordingsHeaderActions(model)});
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
    return acceptFileDrops(content.fill().background(Theme::background), overlay,
        [=](const QStringList &files) { model->importDropped(files); })
        .dialog(presence(model->recordingPendingDelete), deleteConfirmation(model))
        .onAppear([=] { model->appeared(); })
        .onDisappear([=] { model->disappeared(); });
}

View recordingsHeaderActions(RecordingsModel *model)
{
    const View import = brandButton(model->importTitle(), "square.and.arrow.down")
                            .onClick([=] { model->importRecordingFile(); })
                            .disabled(model->uploading);
    const View refresh = quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->reload(); });
    return row({import, refresh}).spacing(8);
}

View hostedRecordingsScreen(Workspace &app, RecordingsHost host)
{
    return [=, &app] {
        const auto model = std::make_shared<RecordingsModel>(app);
        RecordingsModel *shown = model.get();
        // The links go with the view, since an upload may keep the model after the host is gone.
        const auto links = std::make_shared<std::vector<Subscription>>();
        links->push_back(observe(host.importTrigger, [shown] { shown->importRecordingFile(); }));
        links->push_back(observe(host.refreshTrigger, [shown] { shown->reload(); }));
        links->push_back(watch([shown] { return shown->uploading.value(); }, [host](bool on) { host.uploading = on; }));
        links->push_back(watch([shown] { return shown->uploadProgress.value(); },
            [host](UploadProgress sent) { host.uploadProgress = sent; }));
        return recordingsPage(shown).owning(model->holdForView()).owning(links);
    };
}

View recordingsScreen(Workspace &app)
{
    return withModel(recordingsWithHeader, app);
}
