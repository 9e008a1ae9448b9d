#pragma once

#include "Session/Workspace.h"
#include "support/ScriptedAudio.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

struct WorkspaceSetup {
    bool signedIn = true;
    /// Captures from the sound server and speaks to the live socket, instead of through `audio`.
    bool realAudio = false;
    standin::Options service;
};

/// What one run of the application holds.
struct ApplicationRun {
    Feed feed;
    DesktopAPI api{true};
    Workspace app{feed, api};
};

/// A workspace that speaks to a stand-in of its own, signed in as `service.account` with its first loads done.
///
///     struct ChatTest : testing::Test, WorkspaceFixture {};    // then `app.section`, `service.requests()`
///     WorkspaceFixture fixture({.service = {.sampleData = true}});
class WorkspaceFixture {
public:
    explicit WorkspaceFixture(const WorkspaceSetup &setup = {});

    StandinFixture service;

private:
    std::optional<ApplicationRun> m_run{std::in_place};
    const bool m_hasRealAudio;

public:
    /// `showPanel` and `hidePanel` keep `panelVisible`, as the shell's do.
    Workspace &app = m_run->app;
    /// The capture of the live session that was started last.
    std::shared_ptr<ScriptedAudio> audio;

    /// Returns when the workspace has taken the session and finished its first loads.
    void signIn(const standin::SignIn &account);
    /// Quits and starts again on the same profile. `app` stays valid, but whatever was bound to it must be gone.
    void restart();
    void restartWithoutWaiting();
    void waitUntilLoaded();

    /// Starts a live session and has its connection become ready.
    void startListening();
    /// As the live transcription reports speech. Online, channel 0 is the interviewer and 1 the candidate.
    void say(int channel, const QString &words, const std::optional<QString> &speaker = {});
    void sayPartly(int channel, const QString &words);

private:
    void launch();
};
