#include "Core/TaskAdapters.h"
#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"
#include "Domain/RecordingAudio.h"
#include "Domain/UploadedDocument.h"
#include "Platform/Files.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/Measure.h"
#include "support/SeparateStandin.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QProcess>

namespace {

/// Uploads a file of `bytes` to a stand-in of its own, and reports the memory that this adds and the longest stall.
void measureUpload(const QString &what, const QString &name, qint64 bytes,
    const std::function<Task<>(DesktopAPI &api, const QString &file)> &upload)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(name);
    writeFile(file, QByteArray(bytes, 's'));
    SeparateStandin service(folder.filePath("standin.env"));
    DesktopAPI api(false);
    service.signIn(api);

    // The meters start after the file's bytes, built in memory to be written, have been freed, so
    // that buffer is not live during the upload.
    const PeakMemoryMeter memory;
    const StallMeter stalls;
    await(upload(api, file));

    report(what + u": memory added"_s, memory.addedMiB(), 16, "MiB");
    report(what + u": longest stall of the main thread"_s, stalls.longestMilliseconds(), 16, "ms");
}

} // namespace

SCENARIO(UploadRecording)
{
    measureUpload(u"Uploading 100 MiB"_s, u"interview.m4a"_s, maximumRecordingBytes, [](DesktopAPI &api, QString file) {
        return discarding(api.repository.uploadRecording({.file = file,
            .title = "Interview",
            .requestID = "3F2A77AA-0000-4000-8000-000000000001",
            .ownerID = api.session->user.id,
            .progress = [](UploadProgress) {}}));
    });
}

SCENARIO(UploadLibraryFile)
{
    // The same figure sizes the file and goes into the upload call.
    constexpr qint64 largestLibraryFile = qint64{32} * 1024 * 1024;
    measureUpload(u"Uploading a 32 MiB library file"_s, u"portfolio.pdf"_s, largestLibraryFile,
        [](DesktopAPI &api, QString file) {
            return discarding(api.repository.uploadDocumentFile(
                file, "portfolio.pdf", "application/pdf", api.session->user.id, largestLibraryFile));
        });
}
