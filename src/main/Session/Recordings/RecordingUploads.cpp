#include "Session/Recordings/RecordingUploads.h"

#include "Core/TextRules.h"
#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"
#include "Services/Sound/RecordedLiveAudio.h"
#include "Session/DesktopFilePicker.h"
#include "Session/Live/LiveOptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

using Recordings = QList<PendingLiveRecording>;
using SaveState = LiveRecordingSaveState;

constexpr qsizetype longestTitle = 160;

/// Takes the user's recordings out of `all`.
Recordings takeRecordingsOf(const QString &userID, Recordings &all)
{
    Recordings taken;
    for (const PendingLiveRecording &recording : std::exchange(all, {}))
        (recording.ownerID.value_or(userID) == userID ? taken : all).append(recording);
    return taken;
}

/// The saved list. A recording that a crash ended before it held any audio is deleted instead.
Recordings savedRecordings()
{
    Recordings kept;
    for (const PendingLiveRecording &recording : PendingLiveRecordingStore::load()) {
        if (recording.unfinished.value_or(false) && !holdsAudio(recording.fileURL))
            QFile::remove(recording.fileURL);
        else
            kept.append(recording);
    }
    return kept;
}

} // namespace

RecordingUploads::RecordingUploads(SharedState &shared, LiveOptions &options)
    : m_shared(shared), m_options(options), m_setAside(savedRecordings())
{}

void RecordingUploads::listRecordingUnderWay(const RecordedLiveAudio &audio, const std::optional<QString> &jobID)
{
    m_underWay = entryFor(audio, jobID);
    m_underWay->unfinished = true;
    persist();
}

void RecordingUploads::unlistRecordingUnderWay()
{
    if (std::exchange(m_underWay, std::nullopt))
        persist();
}

QString RecordingUploads::listStandaloneRecording(
    const RecordedLiveAudio &audio, const QString &title, const std::optional<QString> &jobID)
{
    PendingLiveRecording entry = entryFor(audio, jobID);
    entry.title = title;
    entry.unfinished = true;
    m_standaloneUnderWay.append(entry);
    persist();
    return entry.requestID;
}

void RecordingUploads::unlistStandaloneRecording(const QString &fileURL)
{
    if (m_standaloneUnderWay.removeIf([&](const auto &entry) { return entry.fileURL == fileURL; }) > 0)
        persist();
}

void RecordingUploads::keepStandaloneRecording(const QString &fileURL, const QString &title)
{
    const auto entry = std::ranges::find(m_standaloneUnderWay, fileURL, &PendingLiveRecording::fileURL);
    if (entry == m_standaloneUnderWay.end())
        return;
    PendingLiveRecording kept = *entry;
    m_standaloneUnderWay.erase(entry);
    kept.title = title;
    kept.unfinished = std::nullopt;
    // Set aside rather than queued: its screen has shown the failure, and signing out deletes it like the others.
    m_setAside.append(kept);
    persist();
}

void RecordingUploads::handleRecordedAudio(const RecordedLiveAudio &audio, const std::optional<QString> &jobID)
{
    if (!m_shared.userID.value()) {
        QFile::remove(audio.fileURL);
        return;
    }
    PendingLiveRecording recording = entryFor(audio, jobID);
    // The upload may reach the service before the new entry reaches the disk, so both entries must have one id.
    if (m_underWay && m_underWay->fileURL == audio.fileURL)
        recording.requestID = std::exchange(m_underWay, std::nullopt)->requestID;
    modify(pendingRecordings, [&](Recordings &queue) { queue.append(recording); });
    persist();
    if (!m_upload.isRunning())
        m_upload.start(uploadStartingWith(recording));
}

void RecordingUploads::resumePendingRecordingIfNeeded()
{
    if (!m_upload.isRunning() && !pendingRecordings.value().isEmpty())
        m_upload.start(uploadStartingWith(pendingRecordings.value().first()));
}

void RecordingUploads::retrySaveRecording()
{
    if (const auto recording = shownRecording())
        m_upload.start(uploadStartingWith(*recording));
}

void RecordingUploads::exportPendingRecording()
{
    if (const auto recording = shownRecording())
        m_export.start(exportCopy(*recording));
}

void RecordingUploads::dismissRecordingSaveState()
{
    const SaveState::Phase phase = recordingSaveState.value().phase;
    if (phase == SaveState::Phase::uploading)
        return;
    if (const auto failed = shownRecording(); failed && phase == SaveState::Phase::failed) {
        discard(*failed);
        if (const Recordings rest = pendingRecordings; !rest.isEmpty()) {
            const Phrase count =
                text("还有 %1 段录音待上传，点击重试或导出备份。", "%1 recording(s) still pending upload.");
            show(rest.first(), SaveState::failed(rest.first().title, count.arg(rest.size())));
            return;
        }
    }
    recordingSaveState = SaveState::idle();
}

void RecordingUploads::deleteRecordingsOf(const QString &userID)
{
    // The queue is that of the user signed in, who may be somebody else by now: theirs stays where it is.
    if (m_shared.userID.value() == userID)
        setQueueAside();
    for (const PendingLiveRecording &recording : takeRecordingsOf(userID, m_setAside))
        QFile::remove(recording.fileURL);
    persist();
}

void RecordingUploads::switchToUser(const std::optional<QString> &userID)
{
    setQueueAside();
    if (!userID)
        return;
    Recordings queue = takeRecordingsOf(*userID, m_setAside);
    bool isAnyAdopted = false;
    for (PendingLiveRecording &recording : queue)
        isAnyAdopted |= !std::exchange(recording.ownerID, userID);
    pendingRecordings = queue;
    if (isAnyAdopted)
        persist();
}

void RecordingUploads::setQueueAside()
{
    m_upload.cancel();
    m_export.cancel();
    m_setAside += pendingRecordings.value();
    pendingRecordings = Recordings();
    recordingSaveState = SaveState::idle();
}

void RecordingUploads::discard(const PendingLiveRecording &recording)
{
    QFile::remove(recording.fileURL);
    modify(pendingRecordings, [&](Recordings &queue) {
        queue.removeIf([&](const PendingLiveRecording &each) { return each.requestID == recording.requestID; });
    });
    persist();
}

void RecordingUploads::persist()
{
    Recordings all = m_setAside + pendingRecordings.value();
    if (m_underWay)
        all.append(*m_underWay);
    all += m_standaloneUnderWay;
    m_disk.add([all] { PendingLiveRecordingStore::save(all); });
}

std::optional<PendingLiveRecording> RecordingUploads::shownRecording() const
{
    const Recordings &queue = pendingRecordings;
    if (queue.isEmpty())
        return std::nullopt;
    const auto shown = std::ranges::find(queue, m_shownRequestID, &PendingLiveRecording::requestID);
    return shown == queue.end() ? queue.first() : *shown;
}

void RecordingUploads::show(const PendingLiveRecording &recording, SaveState state)
{
    m_shownRequestID = recording.requestID;
    recordingSaveState = std::move(state);
}

PendingLiveRecording RecordingUploads::entryFor(
    const RecordedLiveAudio &audio, const std::optional<QString> &jobID) const
{
    return {
        .fileURL = audio.fileURL,
        .title = buildLiveRecordingTitle(jobID),
        .requestID = newUUID(),
        .jobID = jobID,
        .channelMode = audio.channelMode,
        .ownerID = m_shared.userID.value(),
    };
}

QString RecordingUploads::buildLiveRecordingTitle(const std::optional<QString> &jobID) const
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm");
    const Choices::Job *job = jobID ? m_options.offeredJob(*jobID) : nullptr;
    if (!job || job->label().isEmpty())
        return text("面试录音 %1", "Interview Recording %1").arg(stamp)();
    return firstCharacters(text("%1 · 面试录音 %2", "%1 · Interview %2").arg(job->label(), stamp)(), longestTitle);
}

Task<> RecordingUploads::uploadStartingWith(PendingLiveRecording first)
{
    bool isSaved = co_await upload(std::move(first));
    while (isSaved && !pendingRecordings.value().isEmpty())
        isSaved = co_await upload(pendingRecordings.value().first());
}

Task<bool> RecordingUploads::upload(PendingLiveRecording recording)
{
    const auto showProgress = [&](UploadProgress progress) {
        show(recording, SaveState::uploading(recording.title, progress));
    };
    try {
        const std::optional<QString> ownerID = m_shared.userID;
        if (!ownerID)
            throw Failure(text("当前未登录，请重新登录后点击重试保存。", "Please sign in again and retry saving."));
        showProgress({});
        const InterviewRecording saved = co_await m_shared.api.repository.uploadRecording({
            .file = recording.fileURL,
            .title = recording.title,
            .requestID = recording.requestID,
            .jobID = recording.jobID,
            .ownerID = *ownerID,
            .channelMode = recording.channelMode,
            .progress = showProgress,
        });
        discard(recording);
        show(recording, SaveState::saved(saved.id, saved.title.isEmpty() ? recording.title : saved.title));
        m_options.notifyLibraryChanged();
        co_return true;
    } catch (const std::exception &failure) {
        show(recording, SaveState::failed(recording.title, phraseOf(failure)));
        co_return false;
    }
}

Task<> RecordingUploads::exportCopy(PendingLiveRecording recording)
{
    QString extension = QFileInfo(recording.fileURL).suffix();
    if (extension.isEmpty())
        extension = u"m4a"_s;
    const QString name = recording.title.replace(u':', u'-') + u'.' + extension;
    exportError = Phrase();
    try {
        co_await DesktopFilePicker::copyFile(recording.fileURL, name, extension);
    } catch (const std::exception &failure) {
        exportError = phraseOf(failure);
    }
}
