/*
 * Runs the application in rounds of random acts and checks after each round whether the process
 * has grown. Within a round a timer triggers one step after another in the real event loop; a step
 * notes the application's states, turns the hands to a visible window and performs a weighted act.
 * If the application quits before the round is over, it is shut down properly and started again.
 * Each round ends signed out, in the same state, so that its footprint can be compared with the
 * first one.
 */
#include "shake/Shaker.h"

#include <QDeadlineTimer>

#include <cstdio>

namespace {

constexpr Duration roundLength = 2min;
constexpr std::array spoiledShares{0.1, 0.2, 0.5};
const standin::Options serviceOptions{.sampleData = true, .paced = true, .keepsTraffic = false};

} // namespace

Shaker::Shaker(unsigned seed, Journal &journal)
    : ApplicationFixture({.realAudio = true, .service = serviceOptions}), m_journal(journal), m_dice(seed)
{}

void Shaker::run(Duration length)
{
    // A run of 5 minutes makes rounds of 2, 2 and 1. Each begins by signing in, because the check
    // at the end of the last one signed out.
    for (Duration left = length; left > 0s; left -= roundLength) {
        signInAtOnce();
        // The service gets a seed from the same dice, so its misbehaviour follows from the seed of
        // the run as well.
        service.misbehave(m_dice.among(spoiledShares), m_dice.seed());
        shakeFor(std::min(left, roundLength));
        checkFootprint();
    }
    await(controller.shutdown());
}

/// Within the real event loop, so that objects are deleted when they would be, and Quit works.
void Shaker::shakeFor(Duration length)
{
    const QDeadlineTimer end(length);
    QTimer pause;
    pause.setSingleShot(true);
    // The timer fires once and is started again only after the step has returned, so steps never
    // overlap. A step caught in a nested loop, such as that of a drag, therefore holds up all
    // further ones.
    pause.callOnTimeout([&] {
        step();
        end.hasExpired() ? QCoreApplication::exit() : pause.start(m_dice.among({0ms, 0ms, 10ms, 40ms, 150ms}));
    });
    while (!end.hasExpired()) {
        pause.start(0ms);
        QApplication::exec();
        // After a quit the timer may still be running, and a step must not fall into the shutdown,
        // which waits with events being handled. Time left over means that the application ended
        // the loop, not the deadline.
        pause.stop();
        if (!end.hasExpired())
            quitAndReturn();
    }
}

void Shaker::step()
{
    // Nothing is to be learnt from staying long in these states.
    if (!app.session.value() && m_dice.oneIn(30))
        return signInAtOnce();
    QWidget &main = controller.mainWindow();
    // Out of sight, the window is only sometimes brought back, so that steps also happen with just
    // the teleprompter open, or nothing.
    if ((!main.isVisible() || main.isMinimized()) && m_dice.oneIn(4))
        return controller.showMain();

    noteStates();
    if (app.panelVisible && m_dice.oneIn(4))
        m_hands.turnTo(controller.promptPanel(), u"the teleprompter"_s);
    else if (main.isVisible())
        m_hands.turnTo(main, place());
    else
        return;
    // Comes after turnTo, since the hands work on the front that it has set.
    perform(m_dice.weighted(m_acts, &Act::weight));
}

void Shaker::perform(const Act &act)
{
    // Noted before the act is performed, so that after a crash the log ends with what led to it.
    m_journal.reach(u"Acts"_s, QString::fromLatin1(act.name));
    m_journal.step(QString::fromLatin1(act.name));
    act.perform();
}

QString Shaker::place() const
{
    if (!app.session.value())
        return u"sign-in"_s;
    // Without a default case the compiler can warn when a new section has no name here.
    switch (app.section) {
    case WorkspaceSection::chat:
        return u"chat"_s;
    case WorkspaceSection::live:
        return u"the live interview"_s;
    case WorkspaceSection::settings:
        return u"settings"_s;
    case WorkspaceSection::interviews:
        return u"mock interviews"_s;
    case WorkspaceSection::jobs:
        return u"target jobs"_s;
    case WorkspaceSection::resumes:
        return u"resumes"_s;
    case WorkspaceSection::tools:
        return u"career tools"_s;
    case WorkspaceSection::stories:
        return u"stories"_s;
    case WorkspaceSection::library:
    case WorkspaceSection::prep:
        return libraryPlace();
    }
    Q_UNREACHABLE();
}

QString Shaker::libraryPlace() const
{
    switch (app.libraryTab.value()) {
    case LibraryTab::careerMemory:
        return u"career memory"_s;
    case LibraryTab::recordings:
        return u"the recordings"_s;
    case LibraryTab::cards:
        return u"the Q&A cards"_s;
    case LibraryTab::documents:
        break;
    }
    // Only the documents tab gets here; it is told apart further by its own tabs.
    switch (app.libraryDocsSubTab.value()) {
    case LibraryDocsSubTab::knowledge:
        return u"knowledge documents"_s;
    case LibraryDocsSubTab::files:
        return u"uploaded files"_s;
    case LibraryDocsSubTab::localContext:
        return u"desktop files"_s;
    }
    Q_UNREACHABLE();
}

/// What the right panel shows, as the journal names it.
QString Shaker::panelContent() const
{
    const auto tab = app.rightPanelOpen ? app.activeRightTab() : std::nullopt;
    // An empty text stands for a closed or empty panel, and noteStates relies on that.
    if (!tab)
        return {};
    using enum RightArtifactKind::Type;
    switch (tab->kind.type) {
    case document:
        return u"the viewer"_s;
    case resume:
        return u"a resume"_s;
    case knowledgeDoc:
        return u"a knowledge document"_s;
    case uploadedFile:
        return u"an uploaded file"_s;
    case newTab:
        return u"the new tab"_s;
    case careerMemory:
        return u"career memory"_s;
    }
    Q_UNREACHABLE();
}

void Shaker::noteStates()
{
    const QString inPanel = panelContent();
    // Several states may hold at once, and each of them then counts the step. The first always
    // holds, so its counts show how the steps were spread over the places.
    const std::pair<QString, bool> states[] = {
        {u"in "_s + place(), true},
        {u"listening"_s, app.listening},
        {u"reconnecting"_s, app.reconnecting},
        {u"with a hint in the teleprompter"_s,
            app.panelVisible && app.feed.desktop && !app.feed.answer.value().isEmpty()},
        {u"paired"_s, app.feed.connected},
        {u"in a conversation"_s, app.activeConversationID.value().has_value()},
        {u"with "_s + inPanel + u" in the right panel"_s, !inPanel.isEmpty()},
    };
    for (const auto &[state, holds] : states) {
        if (holds)
            m_journal.reach(u"Steps taken"_s, state);
    }
    const auto tab = app.rightPanelOpen ? app.activeRightTab() : std::nullopt;
    if (tab && tab->kind.source)
        m_journal.reach(u"Documents shown"_s, tab->kind.source->fileExtension());
}

void Shaker::quitAndReturn()
{
    m_journal.step(u"quit and start again"_s);
    m_journal.reach(u"Acts"_s, u"quit"_s);
    // The shutdown has to be complete before the application is set up anew.
    await(controller.shutdown());
    restart();
}

void Shaker::checkFootprint()
{
    m_journal.step(u"end of the round"_s);
    // From here on the process is brought into the same state each time, loaded, signed out and
    // with the panel hidden, or the counts could not be compared.
    service.stopSteering();
    waitUntilLoaded();
    app.logout();
    app.hidePanel();
    controller.showMain();
    // What was under way has a moment to end.
    await(sleepFor(1s));
    // Memory and objects may be released late, so only growth that outlasts this wait is a fault.
    // In the first round there is nothing to compare with, and the condition holds at once.
    const bool hasSettled =
        waitUntil([this] { return !m_firstFootprint || !Footprint::now().hasOutgrown(*m_firstFootprint); });
    const Footprint footprint = Footprint::now();
    std::printf("Signed out, the process holds %s.\n", qUtf8Printable(footprint.description()));
    if (!hasSettled) {
        // The first footprint surely exists here, as the wait cannot fail without it.
        const QString extra = footprint.growthSince(*m_firstFootprint);
        std::printf("More than at the first round: %s.\n", qUtf8Printable(extra));
        m_journal.step(u"more than at the first round: "_s + extra);
        m_journal.fault(u"The process keeps growing."_s);
    }
    // The first footprint stays the measure for the whole run, so slow growth adds up: with 60
    // more objects a round, the second round passes at 60 and the third fails at 120, above the
    // allowance of 100.
    m_firstFootprint = m_firstFootprint.value_or(footprint);
}
