#pragma once

#include <QProcess>
#include <QTemporaryDir>

// Sound on the test desktop (see scripts/desktop).

/// A sound that plays for as long as this exists, or until it is over:
///
///     const PlayingSound question(PlayingSound::speakers, PlayingSound::Speech{u"Why this company?"_s});
class PlayingSound {
public:
    /// What the application hears as system audio.
    static inline const QString speakers = QStringLiteral("speakers");
    /// What it hears through the default microphone.
    static inline const QString microphone = QStringLiteral("voice");

    /// A sine in 48 kHz stereo.
    struct Tone {
        double hertz = 440;
        double seconds = 120;
    };
    struct Speech {
        QString words;
        QString voice = QStringLiteral("en"); ///< "cmn" speaks Chinese.
    };

    PlayingSound(const QString &sink, Tone tone);
    PlayingSound(const QString &sink, const Speech &speech);
    ~PlayingSound();

    bool isOver() const { return m_player.state() == QProcess::NotRunning; }

private:
    QTemporaryDir m_folder;
    QProcess m_player;
};

/// Runs pactl against the desktop's sound server and gives its output: `pactl(u"set-default-sink headset"_s)`.
QString pactl(const QString &arguments);

/// Adds an output, and an input called `name` + "-microphone" that hears what is played into it.
void plugInSoundDevice(const QString &name);

/// Ends the desktop's sound server for good.
void stopSoundServer();
