#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"
#include "Domain/RecordingAudio.h"
#include "Platform/Files.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/Measure.h"
#include "support/SeparateStandin.h"
#include "support/Testing.h"

#include <QTemporaryDir>

SCENARIO(UploadRecording)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("interview.m4a");
    writeFile(file, QByteArray(maximumRecordingBytes, 's'));
    SeparateStandin service(folder.filePath("standin.env"));
    DesktopAPI api(false);
    service.signIn(api);

    const PeakMemoryMeter memory;
    const StallMeter stalls;
    await(api.repository.uploadRecording({.file = file,
        .title = "Interview",
        .requestID = "3F2A77AA-0000-4000-8000-000000000001",
        .ownerID = api.session->user.id,
        .progress = [](UploadProgress) {}}));

    report("Uploading 100 MiB: memory added", memory.addedMiB(), 16, "MiB");
    report("Uploading 100 MiB: longest stall of the main thread", stalls.longestMilliseconds(), 16, "ms");
}
