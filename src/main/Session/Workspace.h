#pragma once

#include "Core/SharedTask.h"
#include "Session/Account/UserScope.h"
#include "Session/Live/LiveHints.h"
#include "Session/Live/LiveOptions.h"
#include "Session/Live/LiveSession.h"
#include "Session/Live/LiveTranscript.h"
#include "Session/Live/PromptPanel.h"
#include "Session/Navigation/Navigation.h"
#include "Session/Navigation/RightPanelTabs.h"
#include "Session/Recordings/RecordingUploads.h"
#include "Session/SharedState.h"

class LocalContextManager;

/// The application's state, which every screen is given. There is one, and it outlives them.
///
/// Its bases are small owners, each of which knows only those listed before it. They are bases rather than members so
/// that a screen writes `app.goTo(...)` or `app.start()` with nothing forwarded in between. What belongs to one user
/// (their jobs and chats, the work begun for them) is in their `UserScope`, which the workspace makes when they sign in
/// and ends when they leave; then each owner here forgets its own state too.
class Workspace final : public SharedState,
                        public LiveOptions,
                        public Navigation,
                        public RightPanelTabs,
                        public LiveTranscript,
                        public LiveHints,
                        public PromptPanel,
                        public RecordingUploads,
                        public LiveSession {
public:
    /// Without a `localContext`, makes one that persists.
    Workspace(Feed &feed, DesktopAPI &api, std::shared_ptr<LocalContextManager> localContext = nullptr);
    ~Workspace();

    const std::shared_ptr<LocalContextManager> localContext;

    /// It is not yet known whether somebody is signed in.
    QProperty<bool> booting{true};
    /// For the sign-in screen: the session has expired, or signing out went wrong. Empty otherwise.
    QProperty<Phrase> signInNotice;
    /// False when the desktop's keyring did not answer at start-up, so that a session lasts for this run only.
    QProperty<bool> hasKeyring{true};

    /// The scope of the user signed in; null while nobody is. A screen built for a user holds theirs.
    const std::shared_ptr<UserScope> &userScope() const { return m_user; }
    /// The same, for what runs only while somebody is signed in.
    UserScope &user() const;

    /// Restores the stored session and follows the vault from then on. The shell calls it once its window is up.
    void startObservingSession();
    /// The options and the chats are being loaded for the session that was reported last.
    bool isLoadingUserData() const { return m_userDataLoad.isRunning(); }

    /// Signs out at once, also offline, and closes the sign-in sheet.
    void logout();
    /// Throws the service's refusal, and the user then stays signed in. It runs to its end even if the caller leaves.
    Task<> deleteAccount();
    /// Forgets all that belongs to the user, and deletes their recordings that are not uploaded.
    void clearUser();

    /// Keeps a running interview's recording, and gives the keyring a moment to finish. Await it before quitting.
    Task<> prepareToQuit();

private:
    Task<> restoreSession();
    void followVaultAfter(Task<> write);
    void follow(const std::optional<AuthSession> &reported);
    Task<> loadUserData();
    void store(const std::optional<AuthSession> &stored);

    Task<> signOut();
    /// Runs inside the scope of the user deleted, which outlives it.
    Task<> deleteAccountOf(UserScope *deleted);
    void beginUser(const QString &userID);
    /// Ends the scope of the user who leaves, if any.
    void endUser();
    /// Ends a session that the user did not end: their recordings wait for the next sign-in.
    void expire();
    void forgetUser();
    void explainSignOut(const Phrase &message);
    /// Keeps `error` the newest message of the owners that can fail.
    void followErrors();

    Subscription m_jobChanges;
    std::vector<Subscription> m_errorSources;
    QList<const QProperty<Phrase> *> m_errorOrder;
    bool m_isUserDataStale = false;
    std::optional<Completion<>> m_lastStoreWrite;
    std::shared_ptr<UserScope> m_user;
    TaskSlot m_userDataLoad;
    TaskSlot m_observer;
};
