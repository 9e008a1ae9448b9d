#pragma once

#include "Core/Literals.h"
#include "Core/Phrase.h"
#include "Core/TaskSlot.h"

#include <QProperty>
#include <QString>

#include <memory>

class AudioPlayback;
class QuorvantaRepository;

/// The engine behind an audio control: plays a local file or an uploaded recording, one at a time.
class DesktopAudioPlayer {
public:
    DesktopAudioPlayer();
    ~DesktopAudioPlayer();

    QProperty<bool> playing{false};
    QProperty<bool> loading{false};   ///< A recording is being downloaded or opened.
    QProperty<double> duration{0};    ///< Seconds.
    QProperty<double> currentTime{0}; ///< Seconds.
    QProperty<double> rate{1};
    QProperty<Phrase> error; ///< Empty when there is none.
    /// The recording id (or `fileKey` of the path) that is loaded or being loaded; empty for none.
    QProperty<QString> currentKey;

    static QString fileKey(const QString &fileURL) { return u"file:"_s + fileURL; }

    /// Plays the file, or pauses and resumes it when it is the loaded one.
    void toggle(const QString &fileURL);
    /// The same for an uploaded recording, which is downloaded first unless it is cached.
    void toggle(const QString &recordingID, const QuorvantaRepository &repository);
    void stop();
    void setRate(double value);
    void seek(double seconds);

    /// The path at which a recording's audio is cached. Its folder is made if need be.
    static QString cacheFileURL(const QString &recordingID);
    static void clearCache();

private:
    bool pauseOrResume(const QString &key);
    Task<> playRecording(QString recordingID, QuorvantaRepository repository);
    Task<> playFile(QString key, QString path);
    Task<> load(QString key, QString path);
    Task<> play();

    std::unique_ptr<AudioPlayback> m_player;
    QString m_loadedKey;
    TaskSlot m_activity; ///< Loads, and then follows the playback.
};

/// "mm:ss", with the minutes not capped.
QString formatAudioTime(double seconds);
