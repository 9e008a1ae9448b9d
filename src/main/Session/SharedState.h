#pragma once

#include "Domain/AuthSession.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/Prompt/Feed.h"

#include <QProperty>

/// What every owner in the workspace works with: the service, the teleprompter, who is signed in and what went wrong.
struct SharedState {
    SharedState(Feed &feed, DesktopAPI &api);

    Feed &feed;
    DesktopAPI &api;

    QProperty<std::optional<AuthSession>> session;
    /// Follows `session`, but stays quiet when only the tokens or the profile change.
    QProperty<std::optional<QString>> userID;
    /// Asks the main window for the sign-in sheet.
    QProperty<bool> showLogin{false};

    /// The newest of the live screen's messages, whichever owner it comes from; empty for none. The workspace derives
    /// it from the owners' own (`sessionError`, `recordingFailure`, `optionsError`, `hintError`, `exportError`):
    /// write those, never this.
    QProperty<Phrase> error;

    /// Whether somebody is signed in. If not, asks for the sign-in sheet.
    bool requireSignIn();
};
