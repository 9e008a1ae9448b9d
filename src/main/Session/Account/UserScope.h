#pragma once

#include "Core/SharedTask.h"
#include "Core/TaskSlot.h"
#include "Domain/User.h"
#include "Session/Account/ConversationList.h"
#include "Session/Jobs/UserJobs.h"

#include <optional>

class DesktopAPI;

/// What belongs to one signed-in user. The workspace makes it when they sign in and ends it when they leave: at
/// sign-out, when their session expires, and when the vault reports another user. Ending it cancels the work begun
/// for them and empties their lists. Whatever holds a scope that has ended (a screen built for that user, a save that
/// finishes late) acts on that scope alone, so nothing of one user reaches whoever comes next.
class UserScope {
public:
    UserScope(DesktopAPI &api, QString userID);
    UserScope(const UserScope &) = delete;
    UserScope &operator=(const UserScope &) = delete;
    ~UserScope();

    const QString userID;
    /// Their account as the service last reported it (their name, how they sign in), kept current while they are
    /// signed in, and as they left it once they have.
    QProperty<User> account;
    /// The user's jobs, for every screen that lists or picks one.
    UserJobs jobs;
    /// The user's chats, as the sidebar lists them.
    ConversationList conversations;
    /// The work-memory key made in this sign-in, so that the next snippet need not make another. Kept in memory only.
    std::optional<QString> memoryKey;
    /// Deleting the user's account, shared by whoever asks meanwhile. It is the one piece of their work that goes on
    /// once they have left, since the service has been asked: its end then deletes that account's recordings and
    /// acts on nothing else.
    SharedTask<> deletion;

    bool hasEnded() const { return m_hasEnded; }
    /// Runs work begun for this user until it ends or the user leaves, whichever comes first.
    void start(Task<> task);
    /// The user has left: cancels their work and forgets their parts. Later work started here is cancelled at once.
    void end();

private:
    bool m_hasEnded = false;
    TaskGroup m_work;
};
