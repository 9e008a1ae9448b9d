#include "Design/Theme.h"
#include "support/ApplicationFixture.h"
#include "support/Measure.h"
#include "support/RunningProgram.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QScreen>
#include <QTest>

#include <thread>

namespace {

/// A spot of the screen where the centred main window has its sidebar, and the splash does not have that colour.
QColor colourAtSidebar()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // On an available area of 1920 by 1080 at the origin, the centre is (959, 539) and the spot
    // (374, 839).
    const QPoint spot = screen->availableGeometry().center() + QPoint(-585, 300);
    return screen->grabWindow(0, spot.x(), spot.y(), 1, 1).toImage().pixelColor(0, 0);
}

void watchScreenUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(testPatience);
    while (!condition()) {
        if (deadline.hasExpired())
            throw std::logic_error("The screen did not change.");
        // The pause limits the resolution: a change is noticed up to about 2 ms plus one grab
        // late.
        std::this_thread::sleep_for(2ms);
    }
}

/// From starting the process until `colour` is on the screen. The process has ended when this returns.
double launchMilliseconds(const std::function<void(QProcess &)> &launch, const QColor &colour)
{
    QProcess process;
    const double taken = millisecondsOf([&] {
        launch(process);
        watchScreenUntil([&] { return colourAtSidebar() == colour; });
    });
    process.terminate();
    process.waitForFinished();
    // The window must be gone before the next launch, which would otherwise see its colour and end
    // at once.
    watchScreenUntil([&] { return colourAtSidebar() != colour; });
    return taken;
}

qsizetype loadedEngines(qint64 processID)
{
    QFile maps(u"/proc/%1/maps"_s.arg(processID));
    maps.open(QIODevice::ReadOnly);
    const QByteArray mapped = maps.readAll();
    const QList<QByteArray> engines{
        "libQt6WebEngine", "libQt6Pdf", "libgstreamer", "libavcodec", "libheif", "libpulse", "libzip"};
    // Counts names, not mappings: a library mapped in several segments adds one, so the result
    // runs from 0 to 7.
    return std::ranges::count_if(engines, [&](const QByteArray &name) { return mapped.contains(name); });
}

} // namespace

SCENARIO(ShellStartUp)
{
    StandinFixture service({.sampleData = true});
    RunningProgram program(service);
    const QColor sidebar = Theme::sidebar.resolve();
    // The first run moves the session to the keyring, where every later one finds it.
    watchScreenUntil([&] { return colourAtSidebar() == sidebar; });
    program.terminate();
    watchScreenUntil([&] { return colourAtSidebar() != sidebar; });

    QList<double> empty;
    QList<double> signedIn;
    // Alternating the two launches spreads a drift in the machine's load over both medians.
    for (int run = 0; run < 15; ++run) {
        empty.append(launchMilliseconds(
            [](QProcess &process) { process.start(builtProgram(u"quorvanta-empty-window"_s), {}); }, Qt::white));
        signedIn.append(launchMilliseconds([&](QProcess &process) { program.launch(process); }, sidebar));
    }
    // The target moves with the machine: if the empty window's median is 120 ms, it is 240 ms.
    report("Launch to the signed-in window (target: twice an empty Qt window)", percentile(signedIn, 0.5),
        2 * percentile(empty, 0.5), "ms");
}

SCENARIO(ShellIdle)
{
    constexpr std::chrono::seconds watched(10);
    StandinFixture service({.sampleData = true});
    const RunningProgram program(service);
    program.awaitMainWindow();
    // Lets the work of starting up die down, so that it does not count as idle time.
    std::this_thread::sleep_for(3s);

    const qint64 id = program.process.processId();
    const double before = cpuSeconds(id);
    std::this_thread::sleep_for(watched);
    // Processor seconds over wall seconds: 0.05 s used in 10 s gives 0.5 %, which just meets the
    // target.
    report("Idle CPU, teleprompter hidden", 100 * (cpuSeconds(id) - before) / watched.count(), 0.5, "%");
    report("Idle memory (PSS)", memoryMiB(id), 70, "MiB");
    report("Web, PDF and media engines loaded when idle", double(loadedEngines(id)), 0, "");
}

SCENARIO(ShellSectionSwitch)
{
    using enum WorkspaceSection;
    ApplicationFixture application({.service = {.sampleData = true}});
    QWidget &window = application.controller.mainWindow();
    std::ignore = QTest::qWaitForWindowExposed(&window);

    QList<double> first;
    QList<double> later;
    for (int round = 0; round < 6; ++round) {
        for (const WorkspaceSection section : {live, jobs, settings, resumes, library, interviews, stories, chat}) {
            // Runs the event loop between switches, so that what the last one left queued is not
            // timed with the next.
            QTest::qWait(60);
            (round == 0 ? first : later).append(millisecondsOf([&] {
                application.app.section = section;
                ui::settle();
                // Paints at once, inside the timed call, instead of leaving it to a later turn of
                // the event loop.
                window.repaint();
            }));
        }
    }
    // Fraction 1 picks the maximum of the 8 first visits. Below, 0.95 of 40 later visits picks
    // index 37 once sorted, which leaves out the two slowest.
    report("Section switch, slowest first visit", percentile(first, 1), 50, "ms");
    report("Section switch, later visits (p95)", percentile(later, 0.95), 50, "ms");
}
