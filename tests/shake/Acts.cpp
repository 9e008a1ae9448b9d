// All that a Shaker may do at a step, and how often.

#include "Core/Json.h"
#include "Design/DesktopAppearance.h"
#include "Localisation/DesktopL10n.h"
#include "Networking/CredentialVault.h"
#include "Shell/StatusItem.h"
#include "shake/Shaker.h"

// Weights count relative to one another: these add up to 1760, so "use a control" makes up 1100 of
// 1760 draws among them, or 62.5 percent.
QList<Shaker::Act> Shaker::inputActs()
{
    // The bound acts point to this Shaker's own m_hands and must not outlive it.
    const auto with = [this](void (Hands::*input)()) { return std::bind_front(input, &m_hands); };
    return {
        {"use a control", 1100, with(&Hands::useControl)},
        {"click anywhere", 150, with(&Hands::clickAnywhere)},
        {"hover", 70, with(&Hands::hover)},
        {"drag", 60, [this] { m_hands.drag([] {}); }},
        {"be interrupted in a drag", 25, [this] { m_hands.drag([this] { interrupt(); }); }},
        {"use a screen reader", 25, with(&Hands::useScreenReader)},
        {"scroll", 70, with(&Hands::scroll)},
        {"press a key", 160, with(&Hands::pressKey)},
        {"type", 30, with(&Hands::type)},
        {"paste", 30, with(&Hands::paste)},
        {"drop", 40, with(&Hands::drop)},
    };
}

QList<Shaker::Act> Shaker::windowActs()
{
    // A value listed more than once is drawn more often: three of the five languages are "en", so
    // a switch picks English three times in five and may change nothing. The tray's actions are
    // triggered without opening its menu.
    return {
        {"switch the section", 25, [this] { switchSection(); }},
        {"open a document", 15, [this] { openDocument(); }},
        {"switch the language", 6,
            [this] { DesktopL10n::setting() = m_dice.among({u"en"_s, u"en"_s, u"en"_s, u"zh"_s, u"ja"_s}); }},
        {"switch the theme", 5,
            [this] { DesktopAppearance::setting() = m_dice.among({u"light"_s, u"dark"_s, u"system"_s}); }},
        {"resize", 15, [this] { controller.mainWindow().resize(m_dice.between(900, 1440), m_dice.between(600, 900)); }},
        {"hide", 3, [this] { m_dice.oneIn(2) ? controller.hide() : controller.minimize(); }},
        {"toggle the teleprompter", 10, [this] { app.togglePanel(); }},
        {"use the tray", 5,
            [this] { m_dice.among(controller.status().trayIcon().contextMenu()->actions())->trigger(); }},
    };
}

QList<Shaker::Act> Shaker::liveActs()
{
    // The acts that use this capture it by value, because they run after this function has
    // returned and the local is gone.
    const auto words = [this] { return m_material.words().toStdString(); };
    return {
        {"start an interview", 12, [this] { app.start(); }},
        {"play a sound", 10,
            [this] {
                // emplace destroys the sound before it, so this act never has two playing at once.
                m_sound.emplace(
                    m_dice.among({PlayingSound::speakers, PlayingSound::microphone}), PlayingSound::Tone{.seconds = 2});
            }},
        {"replug a sound device", 3, [this] { replugSoundDevice(); }},
        {"hear speech", 60,
            [=, this] {
                // The flag is true two times in three.
                service.sendSpeech(m_dice.between(0, 1), words(), !m_dice.oneIn(3), m_dice.among({"", "0", "1", "7"}));
            }},
        {"pair the teleprompter", 3, [this] { app.feed.connect(QString::fromStdString(service.newPairingCode())); }},
        {"get a paired hint", 10, [=, this] { service.sendHint(words(), words()); }},
        {"get an odd message", 6, [this] { sendOddMessage(); }},
        {"lose the socket", 8,
            [this] {
                m_dice.oneIn(2) ? service.dropSocket() : service.closeSocket(m_dice.among({1000, 1011, 4001, 4401}));
            }},
        {"stall the socket", 4, [this] { service.stallSockets(m_dice.oneIn(4)); }},
    };
}

QList<Shaker::Act> Shaker::serviceActs()
{
    // The acts that end or replace a session weigh 1 each, of 26 in all, so that the others mostly
    // run within one.
    return {
        {"prepare an odd answer", 8, [this] { prepareOddAnswer(); }},
        {"expire the tokens", 5, [this] { service.expireAccessTokens(); }},
        {"end the session", 1, [this] { service.endSessions(); }},
        {"sign out", 1, [this] { app.logout(); }},
        {"sign in", 1, [this] { signInAtOnce(); }},
        {"finish a browser sign-in", 10, [this] { service.completeBrowserSignIn(service.account.email); }},
    };
}

// Also runs in the middle of a drag, as the callback that inputActs hands to it, so an event can
// change the screen while the button is held.
void Shaker::interrupt()
{
    perform(m_dice.weighted(m_events, &Act::weight));
    await(sleepFor(m_dice.among({0ms, 50ms})));
}

void Shaker::signInAtOnce()
{
    const standin::SignIn user = service.signIn(m_dice.among({"seeker@example.com", "other@example.com"}));
    // The account is drawn in here, so the act's name alone would not tell which one it was.
    m_journal.step(u"sign in as "_s + QString::fromStdString(user.email));
    // Not awaited: the next steps may run while the vault is still saving.
    spawn(app.api.vault->save(sessionOf(user)));
}

void Shaker::switchSection()
{
    using enum WorkspaceSection;
    // Chat and live are drawn twice as often as settings or tools: 2 in 6 each against 1 in 6.
    const WorkspaceSection section = m_dice.among({chat, chat, live, live, settings, tools});
    // No control leads to the career tools' own page, so the shake goes there itself.
    if (section == tools)
        app.section = tools;
    else
        app.openSectionFromSidebar(section);
}

void Shaker::openDocument()
{
    // Needs at least one path from m_material. The journal gets its line even when nobody is
    // signed in and nothing is opened.
    const QString path = m_material.paths().first();
    m_journal.step(u"open "_s + path);
    if (app.session.value())
        app.openDocumentArtifact(DesktopDocumentSource::localFile(path));
}

/// With what the stand-in's own answers never have.
void Shaker::prepareOddAnswer()
{
    using standin::event;
    // `events` is the whole body of the answer, and `cuts` the offsets in bytes at which it is
    // split.
    std::string events;
    std::vector<std::size_t> cuts;
    // The number of events is drawn once, before the loop. Zero leaves only the ending, with no
    // cuts.
    for (int left = m_dice.between(0, 30); left > 0; --left) {
        const std::string content = event("content", json::encode(m_material.jumble()).toStdString());
        // Three in four are text. The rest are an image, a tool's start, a tool's result or a
        // workspace request, in no sensible order: a result may come without its start.
        events += !m_dice.oneIn(4) ? content
                                   : m_dice.among({event("image", R"("/missing.png")"),
                                         event("tool_start", R"({"id": "a", "name": "web_search"})"),
                                         event("tool_result", R"({"id": "a", "name": "create_job", "error": "No"})"),
                                         event("workspace_tool_request", R"({"action": "read_file"})")});
        // The end of the event just added: events of 40 and 25 bytes give the cuts 40 and 65, so
        // each cut falls between two events.
        cuts.push_back(events.size());
    }
    // Half of the answers end with "done", a quarter with an error, and a quarter just stop.
    events += m_dice.among({event("done"), event("done"), event("error", R"("Refused")"), std::string()});
    // Both calls name the same route, so that body and cuts meet in the same reply. Nothing
    // happens until the application next sends a chat request.
    service.replaceNext("POST /api/chat/stream", standin::Reply::events(events));
    service.splitNext("POST /api/chat/stream", cuts);
}

void Shaker::sendOddMessage()
{
    // Broken JSON, a list in place of an object, known types without their fields, and channels
    // far out of range, up to the largest signed 64-bit number.
    const std::string message = m_dice.among({"", "{", "[]", R"({"type":"ready"})", R"({"type":"error"})",
        R"({"type":"speech"})", R"({"type":"speech","channel":-7,"text":"Why?","final":true})",
        R"({"type":"speech","channel":9223372036854775807,"text":"","final":true})", R"({"type":"hint"})"});
    // One in five goes out as a binary frame, whatever its content.
    m_dice.oneIn(5) ? service.sendBinary(message) : service.sendText(message);
}

void Shaker::replugSoundDevice()
{
    // m_headset holds what pactl printed on loading, the module's index. Empty means unplugged, so
    // calls alternate between plugging in and unplugging.
    if (m_headset.isEmpty()) {
        m_headset = pactl(u"load-module module-null-sink sink_name=headset norewinds=1"_s);
        // Makes the headset the default for either output or input, not both.
        pactl(m_dice.among({u"set-default-sink headset"_s, u"set-default-source headset.monitor"_s}));
    } else {
        // Emptied in the same step, so that the next call plugs it in again.
        pactl(u"unload-module "_s + std::exchange(m_headset, {}));
    }
}
