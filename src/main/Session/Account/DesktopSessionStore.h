#pragma once

#include "Core/Task.h"
#include "Domain/AuthSession.h"

/// Keeps the signed-in session between runs, in the desktop's keyring. Nothing here fails: without a keyring the
/// session is simply not remembered.
namespace DesktopSessionStore {

/// The plain file in which earlier versions kept the session. It is read and removed, never written.
QString defaultURL();

/// What start-up finds: the session, if any, and whether there is a keyring to keep the next one in.
struct Stored {
    std::optional<AuthSession> session;
    bool hasKeyring = true;
};

/// Starts reading the session from the keyring on a thread of its own, so that lookUp() finds it read or on its way.
/// Once, first thing, before the application object: the keyring's answer is what the signed-in window waits for.
void readAhead();
Task<Stored> lookUp();
Task<std::optional<AuthSession>> read();
/// Saving none forgets the session. Saves take effect in the order in which they start.
Task<> save(std::optional<AuthSession> session);

} // namespace DesktopSessionStore
