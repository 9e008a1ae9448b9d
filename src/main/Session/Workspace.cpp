#include "Session/Workspace.h"

#include "Core/Concurrency.h"
#include "Core/MainThread.h"
#include "Core/TaskAdapters.h"
#include "Networking/APIClient.h"
#include "Networking/CredentialVault.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Services/Sound/DesktopAudioPlayer.h"
#include "Session/Account/DesktopSessionStore.h"

#include <stdexcept>

namespace {

/// A locked keyring waits for its password, which must not keep the application from quitting.
constexpr Duration keyringPatienceAtQuit = 3s;

template <class Owner> Owner &as(Owner &owner)
{
    return owner;
}

} // namespace

Workspace::Workspace(Feed &feed, DesktopAPI &api, std::shared_ptr<LocalContextManager> localContext)
    : SharedState(feed, api),
      LiveOptions(as<SharedState>(*this)),
      Navigation(as<LiveOptions>(*this)),
      RightPanelTabs(as<Navigation>(*this)),
      LiveTranscript(as<LiveOptions>(*this)),
      LiveHints(as<SharedState>(*this), as<LiveOptions>(*this), as<LiveTranscript>(*this)),
      PromptPanel(as<SharedState>(*this), as<Navigation>(*this), as<LiveHints>(*this)),
      RecordingUploads(as<SharedState>(*this), as<LiveOptions>(*this)),
      LiveSession({as<SharedState>(*this), as<LiveOptions>(*this), as<LiveTranscript>(*this), as<LiveHints>(*this),
          as<PromptPanel>(*this), as<RecordingUploads>(*this)}),
      localContext(localContext ? std::move(localContext) : std::make_shared<LocalContextManager>())
{
    followErrors();
    api.expired = [this] {
        expire();
        store(std::nullopt);
        followVaultAfter(this->api.vault->clear());
    };
}

Workspace::~Workspace()
{
    api.expired = nullptr;
    if (m_user)
        m_user->end();
}

UserScope &Workspace::user() const
{
    if (!m_user)
        throw std::logic_error("Nobody is signed in.");
    return *m_user;
}

void Workspace::startObservingSession()
{
    if (!m_observer.isRunning())
        followVaultAfter(restoreSession());
}

void Workspace::logout()
{
    // The sign-in sheet goes too, and with it a browser sign-in under way there, which would otherwise poll on and
    // could sign somebody in after they left.
    showLogin = false;
    clearUser();
    store(std::nullopt);
    followVaultAfter(signOut());
}

Task<> Workspace::deleteAccount()
{
    const std::shared_ptr<UserScope> deleted = m_user;
    if (!deleted)
        throw std::logic_error("Nobody is signed in.");
    // The deletion runs in the scope, which its callers keep while they wait: a scope that nobody holds any more
    // cancels it, as nothing is left to act on.
    return keepingAlive(deleted, deleted->deletion.join(deleteAccountOf(deleted.get())));
}

void Workspace::clearUser()
{
    stop(false);
    if (const std::optional<QString> leaving = userID)
        deleteRecordingsOf(*leaving);
    forgetUser();
}

Task<> Workspace::prepareToQuit()
{
    stop(true);
    feed.stop();
    if (const auto write = std::exchange(m_lastStoreWrite, std::nullopt))
        co_await within(keyringPatienceAtQuit, taskFrom([&]() -> Task<> { co_await *write; }));
}

Task<> Workspace::restoreSession()
{
    if (api.persistSession) {
        const DesktopSessionStore::Stored stored = co_await DesktopSessionStore::lookUp();
        hasKeyring = stored.hasKeyring;
        if (stored.session)
            co_await attempt(api.vault->save(*stored.session));
    }
    api.client->retryRevocations();
}

/// What the vault reports until `write` is done goes unheard: a rotation that was just under way must not bring back a
/// user who has left.
void Workspace::followVaultAfter(Task<> write)
{
    m_observer.start([this, write = std::move(write)]() mutable -> Task<> {
        co_await attempt(std::move(write));
        auto changes = api.vault->changes();
        while (const auto reported = co_await changes.next())
            follow(*reported);
    });
}

/// Never waits, so that rotated tokens are stored at once however slow the network is.
void Workspace::follow(const std::optional<AuthSession> &reported)
{
    // Signing out has forgotten the user by the time the vault reports it, so here the service ended the session.
    if (session.value() && !reported)
        expire();
    else if (session.value() && reported->user.id != userID.value())
        clearUser();
    // Before the session changes, so that whatever follows it finds the scope of the user who came.
    if (reported && !m_user)
        beginUser(reported->user.id);
    if (reported)
        m_user->account = reported->user;

    api.session = reported;
    session = reported;
    store(reported);
    booting = false;
    if (!reported)
        return;

    showLogin = false;
    signInNotice = Phrase();
    m_isUserDataStale = true;
    if (!m_userDataLoad.isRunning())
        m_userDataLoad.start(loadUserData());
}

Task<> Workspace::loadUserData()
{
    // Cancelled when the user leaves, so the scope is theirs throughout.
    const std::shared_ptr<UserScope> scope = m_user;
    while (scope && std::exchange(m_isUserDataStale, false)) {
        co_await refresh();
        co_await scope->conversations.refresh();
        resumePendingRecordingIfNeeded();
    }
}

void Workspace::store(const std::optional<AuthSession> &stored)
{
    if (api.persistSession)
        spawn(forwardTo(m_lastStoreWrite.emplace(), DesktopSessionStore::save(stored)));
}

Task<> Workspace::signOut()
{
    if (!co_await attempt(api.client->signOut()))
        explainSignOut(
            text("未能完整退出登录，请检查网络后重试。", "Could not complete sign out. Please check your network."));
}

Task<> Workspace::deleteAccountOf(UserScope *deleted)
{
    stop(false);
    co_await api.repository.deleteAccount();
    // Whoever is signed in now, the deleted account's recordings go.
    deleteRecordingsOf(deleted->userID);
    // Once the user has left (signed out, or expired) their scope has ended, and the rest would act on whoever is
    // signed in by then.
    if (deleted->hasEnded())
        co_return;
    clearUser();
    store(std::nullopt);
}

void Workspace::beginUser(const QString &id)
{
    m_user = std::make_shared<UserScope>(api, id);
    // The live interview offers the jobs anew when a screen changes one.
    m_jobChanges = m_user->jobs.edited.connect([this] { startRefresh(); });
    switchToUser(id);
}

void Workspace::endUser()
{
    m_jobChanges = {};
    if (const std::shared_ptr<UserScope> leaving = std::exchange(m_user, nullptr)) {
        leaving->end();
        // Let go of it on a later turn: what ends the user, the deletion of their account, may be running in it.
        postToMain([leaving] {});
    }
    // Their recordings that wait for the service stay on disk with their owner, for their next sign-in.
    switchToUser(std::nullopt);
}

void Workspace::expire()
{
    stop(true);
    forgetUser();
    explainSignOut(text("登录已过期，请重新登录。", "Your session expired. Please sign in again."));
}

/// Each owner forgets its own part.
void Workspace::forgetUser()
{
    endUser();
    m_userDataLoad.cancel();
    forgetOptions();
    DesktopAudioPlayer::clearCache();
    clearConversation();
    feed.stop();
    hidePanel();
    signInNotice = Phrase();
    api.session.reset();
    session = std::nullopt;
    forgetNavigation();
    resetRightPanel();
    forgetDraft();
    forgetScript();
}

void Workspace::explainSignOut(const Phrase &message)
{
    signInNotice = message;
}

void Workspace::followErrors()
{
    for (QProperty<Phrase> *source : {&sessionError, &recordingFailure, &optionsError, &hintError, &exportError}) {
        m_errorSources.push_back(observe(*source, [this, source] {
            m_errorOrder.removeAll(source);
            if (!source->value().isEmpty())
                m_errorOrder.append(source);
            error = m_errorOrder.isEmpty() ? Phrase() : m_errorOrder.last()->value();
        }));
    }
}
