#include "Session/Recordings/PendingLiveRecording.h"

#include "Core/Json.h"
#include "Platform/Files.h"
#include "Services/Sound/RecordedLiveAudio.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

namespace PendingLiveRecordingStore {

namespace {

using Recordings = QList<PendingLiveRecording>;

Recordings withAudio(Recordings recordings)
{
    recordings.removeIf([](const PendingLiveRecording &recording) { return !QFile::exists(recording.fileURL); });
    return recordings;
}

// On disk, paths are file URLs.

QByteArray encode(Recordings recordings)
{
    for (PendingLiveRecording &recording : recordings)
        recording.fileURL = QUrl::fromLocalFile(recording.fileURL).toString(QUrl::FullyEncoded);
    return json::encode(recordings, json::Keys::verbatim);
}

Recordings decode(const QByteArray &bytes)
{
    // Earlier versions kept a single recording, without a list around it.
    const auto single = json::tryDecode<PendingLiveRecording>(bytes, json::Keys::verbatim);
    Recordings recordings = single ? Recordings{*single} : json::decode<Recordings>(bytes, json::Keys::verbatim);
    for (PendingLiveRecording &recording : recordings)
        recording.fileURL = QUrl(recording.fileURL).toLocalFile();
    return recordings;
}

} // namespace

QString metadataURL()
{
    return liveRecordingsFolder() + u"/pending.json"_s;
}

Recordings load()
{
    try {
        return withAudio(decode(readFile(metadataURL())));
    } catch (const Failure &) {
        return {};
    }
}

void save(const Recordings &recordings)
{
    try {
        const Recordings kept = withAudio(recordings);
        if (kept.isEmpty()) {
            QFile::remove(metadataURL());
            return;
        }
        writePrivateFile(metadataURL(), encode(kept));
    } catch (const Failure &failure) {
        // The list in memory still gets its recordings uploaded in this run.
        qWarning().noquote() << "The pending recordings could not be saved:" << failure.message();
    }
}

} // namespace PendingLiveRecordingStore
