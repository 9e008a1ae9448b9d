/*
 * Plays one item at a time through a player that a plugin opens. A toggle with the loaded key
 * pauses or resumes; another key stops everything and starts a task that loads the item and then
 * follows it to its end. That task lives in m_activity, and its failures are reported to the error
 * property. Pausing cancels the task but keeps m_player, so resuming needs no new load.
 */
#include "Services/Sound/DesktopAudioPlayer.h"

#include "Core/Activity.h"
#include "Core/Clock.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Data/QuorvantaRepository.h"
#include "Platform/Folders.h"
#include "Platform/Plugin.h"
#include "Platform/Sound/AudioPlayback.h"

#include <QDebug>
#include <QDir>

#include <cmath>

namespace {

constexpr auto progressInterval = 250ms;

QString cacheFolder()
{
    return makePrivateFolder(temporaryFolder() + u"/quorvanta-recording-cache"_s);
}

Failure unplayable(const Phrase &detail)
{
    const Phrase said = text("无法播放此音频。%1", "This audio can’t be played. %1").arg(detail);
    // Trimmed because an empty detail would leave the English sentence with a trailing space.
    return Failure(Phrase([said] { return said().trimmed(); }));
}

} // namespace

DesktopAudioPlayer::DesktopAudioPlayer() = default;

DesktopAudioPlayer::~DesktopAudioPlayer() = default;

void DesktopAudioPlayer::toggle(const QString &fileURL)
{
    const QString key = fileKey(fileURL);
    if (pauseOrResume(key))
        return;
    // Must come before currentKey is set, since stop() clears it.
    stop();
    currentKey = key;
    m_activity.start(reportingTo(error, playFile(key, fileURL)));
}

void DesktopAudioPlayer::toggle(const QString &recordingID, const QuorvantaRepository &repository)
{
    if (pauseOrResume(recordingID))
        return;
    stop();
    currentKey = recordingID;
    m_activity.start(reportingTo(error, playRecording(recordingID, repository)));
}

void DesktopAudioPlayer::stop()
{
    // Cancelled before the player goes, because play() uses m_player again after each sleep.
    // m_loadedKey may stay: it counts only while there is a player.
    m_activity.cancel();
    m_player.reset();
    currentKey = QString();
    playing = false;
    currentTime = 0;
    duration = 0;
}

void DesktopAudioPlayer::setRate(double value)
{
    // Kept even without a player; load() applies it to the next one.
    rate = value;
    if (m_player)
        m_player->setRate(value);
}

void DesktopAudioPlayer::seek(double seconds)
{
    if (m_player)
        m_player->seek(seconds);
    currentTime = seconds;
}

QString DesktopAudioPlayer::cacheFileURL(const QString &recordingID)
{
    // The id comes from the service, and must not be able to name a place outside the cache.
    return u"%1/%2.m4a"_s.arg(cacheFolder(), percentEncoded(recordingID, "-_"));
}

void DesktopAudioPlayer::clearCache()
{
    try {
        QDir(cacheFolder()).removeRecursively();
    } catch (const Failure &failure) {
        qWarning().noquote() << "The cached recordings could not be removed:" << failure.message();
    }
}

bool DesktopAudioPlayer::pauseOrResume(const QString &key)
{
    // There is no player while an item is still loading, so toggling it then starts the load
    // afresh.
    if (!m_player || m_loadedKey != key)
        return false;
    if (playing) {
        m_activity.cancel();
        m_player->pause();
        playing = false;
    } else {
        m_activity.start(reportingTo(error, play()));
    }
    return true;
}

Task<> DesktopAudioPlayer::playRecording(QString recordingID, QuorvantaRepository repository)
{
    {
        // The scope ends before play(), which returns only when playback ends; otherwise loading
        // would stay set throughout.
        const BusyScope busy(loading);
        const QString path = cacheFileURL(recordingID);
        if (!QFile::exists(path))
            co_await repository.downloadRecordingAudio(recordingID, path);
        co_await load(recordingID, path);
    }
    co_await play();
}

Task<> DesktopAudioPlayer::playFile(QString key, QString path)
{
    co_await load(key, path);
    co_await play();
}

Task<> DesktopAudioPlayer::load(QString key, QString path)
{
    try {
        m_player =
            co_await onWorker([path] { return loadPlugin<AudioPlaybackFactory>(u"AudioPlayback"_s).open(path); });
    } catch (const std::exception &failure) {
        throw unplayable(phraseOf(failure));
    }
    // Set only once opening has succeeded, so a failed load never passes for the loaded item.
    m_loadedKey = key;
    m_player->setRate(rate);
    duration = m_player->progress().duration;
    currentTime = 0;
}

Task<> DesktopAudioPlayer::play()
{
    m_player->play();
    playing = true;
    // Polls every 250 ms. The last pass still publishes duration and position, so the display
    // reaches the end.
    for (bool ended = false; !ended;) {
        co_await sleepFor(progressInterval);
        const AudioPlayback::Progress progress = m_player->progress();
        if (!progress.failure.isEmpty()) {
            m_player.reset(); // The next toggle opens it afresh.
            playing = false;
            throw unplayable(verbatim(progress.failure));
        }
        ended = progress.ended;
        if (ended)
            m_player->pause();
        duration = progress.duration;
        currentTime = progress.position;
    }
    playing = false;
}

QString formatAudioTime(double seconds)
{
    // Fractions are cut off, and negative, infinite or NaN values count as 0: 3725.9 gives
    // "62:05".
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    return QString::asprintf("%02lld:%02lld", whole / 60, whole % 60);
}
