/*
 * Holds one HTML string in a web engine page and carries events between its script and the caller.
 * The constructor installs the script channel and then starts the load, so a page can be ready
 * before show() gives it a view and the caller's events. The state follows the load and the render
 * process, and it also decides which navigation is let through.
 */
#include "ConfinedPage.h"

#include "Core/Literals.h"

#include <QFile>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebChannel>
#include <QWebEngineScriptCollection>

namespace {

// The channel library and the code that uses it form one script, so the library is always defined
// by the time it is needed.
QWebEngineScript channelScript()
{
    QFile library(u":/qtwebchannel/qwebchannel.js"_s);
    library.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    // Clicks on links that come before the channel is up wait for it.
    script.setSourceCode(QString::fromUtf8(library.readAll()) + uR"(
const waitingLinks = [];
window.openLink = {open: (...link) => waitingLinks.push(link)};
new QWebChannel(qt.webChannelTransport, channel => {
    window.copyCode = channel.objects.copyCode;
    window.openLink = channel.objects.openLink;
    for (const link of waitingLinks)
        window.openLink.open(...link);
});)"_s);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::MainWorld);
    return script;
}

} // namespace

void CopyHandler::postMessage(const QVariant &body) const
{
    if (body.typeId() == QMetaType::QString && m_events.copyCode)
        m_events.copyCode(body.toString());
}

ConfinedPage::ConfinedPage(QWebEngineProfile &profile, QString html) : QWebEnginePage(&profile), m_html(std::move(html))
{
    // The members are destroyed before the base class, so a signal sent from the engine's
    // destructor would otherwise reach a state and events that are gone.
    const auto whileAlive = [alive = std::weak_ptr(m_alive)] { return !alive.expired(); };
    connect(this, &QWebEnginePage::loadFinished, this, [this, whileAlive](bool succeeded) {
        if (!whileAlive())
            return;
        // The engine makes the widget that it draws in anew for each of the page's processes.
        nameView();
        // A failed load stays in `loading`, and one that finishes after the process has terminated
        // does not count as loaded.
        if (succeeded && m_state == State::loading)
            enter(State::loaded, m_events.loaded);
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this, whileAlive] {
        if (whileAlive())
            enter(State::terminated, m_events.terminated);
    });
    offerHandlers();
    reload();
}

QWidget &ConfinedPage::show(QWidget &parent, Events events)
{
    // Assigned in place, because both script handlers hold a reference to this member since
    // construction.
    m_events = std::move(events);
    m_view = std::make_unique<QWebEngineView>(static_cast<QWebEnginePage *>(this), &parent);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setAcceptDrops(false);
    nameView();
    return *m_view;
}

void ConfinedPage::setAccessibleName(const QString &name)
{
    m_accessibleName = name;
    nameView();
}

void ConfinedPage::nameView()
{
    // The name may be set before there is a view; show() applies it then.
    if (!m_view)
        return;
    m_view->setAccessibleName(m_accessibleName);
    for (QQuickWidget *drawing : m_view->findChildren<QQuickWidget *>()) {
        drawing->setAccessibleName(m_accessibleName);
        drawing->quickWindow()->setTitle(m_accessibleName);
    }
}

void ConfinedPage::reload()
{
    // Set before setHtml(), whose navigation acceptNavigationRequest() lets through only in this
    // state.
    m_state = State::loading;
    setHtml(m_html);
}

void ConfinedPage::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    runJavaScript(script, [alive = std::weak_ptr(m_alive), done = std::move(done)](const QVariant &result) {
        if (!alive.expired())
            done(result);
    });
}

// Links are the page script's to report, with their words: what the engine would follow on its own goes nowhere.
bool ConfinedPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    // setHtml() arrives here as a data: URL. Once the page is loaded, even another data: URL is
    // refused.
    return m_state == State::loading && isMainFrame && url.scheme() == u"data";
}

void LinkHandler::open(const QString &address, const QString &words) const
{
    if (m_events.linkActivated)
        m_events.linkActivated(QUrl(address), words);
}

void ConfinedPage::offerHandlers()
{
    // The page owns the channel and the channel owns the handlers, so neither outlives the events
    // they refer to for long.
    auto *channel = new QWebChannel(this);
    channel->registerObject(u"copyCode"_s, new CopyHandler(m_events, channel));
    channel->registerObject(u"openLink"_s, new LinkHandler(m_events, channel));
    setWebChannel(channel);
    scripts().insert(channelScript());
}

void ConfinedPage::enter(State state, const std::function<void()> &announce)
{
    // The state changes first, so a callback that calls reload() leaves the page in `loading` and
    // not in the state announced.
    m_state = state;
    if (announce)
        announce();
}
