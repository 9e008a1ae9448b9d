#pragma once

#include "Core/Completion.h"
#include "Services/Sound/LiveAudio.h"

/// A live capture that does what the test tells it to, with no sound server and no socket.
class ScriptedAudio final : public LiveAudio {
public:
    /// What the session was started with. Call `ready`, `reconnecting` and `onLevel` to play the service.
    Options options;
    /// The file of the recording; empty if the session is not recorded.
    QString recordedFile;
    bool isStopped = false;

    Task<> run(Options given) override;
    void stop() override;

    /// Ends the session as a failure of the real capture does.
    template <class Error> void fail(Error error)
    {
        stop();
        m_ended.fail(std::move(error));
    }

private:
    QString channelMode() const;

    Completion<> m_ended;
};

/// Makes a small file where recordings wait for their upload, and gives its path.
QString makeLiveRecordingFile();
