#include "Design/Kit.h"
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Screens/Recordings/RecordingsScreen.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View importButton(LibraryHosting &hosting)
{
    const Text title = [&hosting] {
        return RecordingsModel::importTitle(hosting.recordingUploading, hosting.recordingUploadProgress);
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
