#pragma once

#include <QString>

#include <memory>

/// One opened audio file on its way to the default output. It lives in a plug-in, as the media framework is slow to
/// load. Times are in seconds.
class AudioPlayback {
public:
    struct Progress {
        double position = 0;
        double duration = 0;
        bool ended = false;
        QString failure; ///< Why playback broke off; empty when it did not.
    };

    virtual ~AudioPlayback() = default;

    /// After the end, plays from the start.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double position) = 0;
    /// Changes the speed and keeps the pitch.
    virtual void setRate(double rate) = 0;
    virtual Progress progress() = 0;
};

/// What the "AudioPlayback" plug-in provides.
class AudioPlaybackFactory {
public:
    virtual ~AudioPlaybackFactory() = default;
    /// Blocks until the file is ready, and leaves it paused. Throws `std::runtime_error`.
    virtual std::unique_ptr<AudioPlayback> open(const QString &path) = 0;
};
