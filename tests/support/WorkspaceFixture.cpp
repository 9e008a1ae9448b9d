#include "support/WorkspaceFixture.h"

#include "Networking/CredentialVault.h"

namespace {

void require(const std::function<bool()> &condition, const char *failure)
{
    if (!waitUntil(condition))
        throw std::logic_error(failure);
}

} // namespace

WorkspaceFixture::WorkspaceFixture(const WorkspaceSetup &setup)
    : service(setup.service), m_hasRealAudio(setup.realAudio)
{
    launch();
    waitUntilLoaded();
    if (setup.signedIn)
        signIn(service.account);
    service.forgetRequests();
}

void WorkspaceFixture::signIn(const standin::SignIn &account)
{
    const AuthSession session = sessionOf(account);
    // Observed rather than polled, since the first load may rotate the tokens.
    bool isTaken = app.session.value() == session;
    const Subscription changes = observe(app.session, [&] { isTaken |= app.session.value() == session; });
    await(app.api.vault->save(session));
    require([&] { return isTaken; }, "The workspace did not take the session.");
    waitUntilLoaded();
}

void WorkspaceFixture::restart()
{
    restartWithoutWaiting();
    waitUntilLoaded();
}

void WorkspaceFixture::restartWithoutWaiting()
{
    await(app.prepareToQuit());
    m_run.emplace();
    launch();
}

void WorkspaceFixture::waitUntilLoaded()
{
    require([this] { return !app.booting && !app.isLoadingUserData() && !app.working; }, "The workspace did not load.");
}

void WorkspaceFixture::startListening()
{
    app.start();
    if (!m_hasRealAudio)
        audio->options.ready();
    require([this] { return app.listening.value(); }, "The live session did not become ready.");
}

void WorkspaceFixture::say(int channel, const QString &words, const std::optional<QString> &speaker)
{
    app.hear({.channel = channel, .text = words, .speaker = speaker, .final = true});
}

void WorkspaceFixture::sayPartly(int channel, const QString &words)
{
    app.hear({.channel = channel, .text = words});
}

void WorkspaceFixture::launch()
{
    app.showPanel = [this] { app.panelVisible = true; };
    app.hidePanel = [this] { app.panelVisible = false; };
    if (!m_hasRealAudio)
        app.makeAudio = [this] { return audio = std::make_shared<ScriptedAudio>(); };
    app.startObservingSession();
}
