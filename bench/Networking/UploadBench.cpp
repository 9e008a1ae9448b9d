#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"
#include "Domain/RecordingAudio.h"
#include "Platform/Configuration.h"
#include "Platform/Files.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/Measure.h"
#include "support/SeparateStandin.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QProcess>

#include <atomic>
#include <thread>

SCENARIO(UploadRecording)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("interview.m4a");
    writeFile(file, QByteArray(maximumRecordingBytes, 's'));
    SeparateStandin service(folder.filePath("standin.env"));
    DesktopAPI api(false);
    service.signIn(api);

    const double before = memoryMiB();
    std::atomic<double> peak = before;
    const std::jthread sampler([&](const std::stop_token &stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(20ms))
            peak = std::max(peak.load(), memoryMiB());
    });
    const StallMeter stalls;
    await(api.repository.uploadRecording({.file = file,
        .title = "Interview",
        .requestID = "3F2A77AA-0000-4000-8000-000000000001",
        .ownerID = api.session->user.id,
        .progress = [](UploadProgress) {}}));

    report("Uploading 100 MiB: memory added", peak - before, 16, "MiB");
    report("Uploading 100 MiB: longest stall of the main thread", stalls.longestMilliseconds(), 16, "ms");
}
