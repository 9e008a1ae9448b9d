#include "Design/Kit.h"
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Recordings/RecordingsScreen.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View importButton(LibraryHosting &hosting)
{
    const Text title = [&hosting] {
        if (!hosting.recordingUploading)
            return text("导入录音", "Import Audio")();
        const int percent = static_cast<int>(hosting.recordingUploadProgress.value() * 100);
        return text("上传中 %1%", "Uploading %1%").arg(percent)();
    };
    return brandButton(title, "square.and.arrow.down")
        .onClick([&hosting] { raise(hosting.recordingImportTrigger); })
        .disabled(hosting.recordingUploading);
}

} // namespace

HostedTab recordingsTab(Workspace &app, LibraryHosting &hosting)
{
    const RecordingsHost host{hosting.recordingImportTrigger, hosting.recordingRefreshTrigger,
        hosting.recordingUploading, hosting.recordingUploadProgress};
    return {
        .content = hostedRecordingsScreen(app, host),
        .actions = {importButton(hosting),
            quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([&hosting] {
                raise(hosting.recordingRefreshTrigger);
            })},
    };
}
