#include "support/Measure.h"

#include "Core/Literals.h"
#include "Core/TaskSlot.h"
#include "Core/Worker.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

QStringList rows;

/// The helpers of the web engine, which keeps them for as long as the process lasts. Each scenario has a process of its
/// own, and they end with it.
const QStringList engineHelpers{u"QtWebEngineProc"_s};

/// The programs that this process started and that still run, by name, but for the web engine's own.
QStringList runningChildren()
{
    QStringList names;
    for (const QString &thread : QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(u"/proc/self/task/%1/children"_s.arg(thread));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().simplified().split(' ')) {
            QFile status(u"/proc/%1/stat"_s.arg(QString::fromLatin1(child)));
            if (child.isEmpty() || !status.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ...": one that has ended and waits to be reaped runs no more.
            const QByteArray line = status.readAll();
            const qsizetype nameStart = line.indexOf('(') + 1;
            const qsizetype nameEnd = line.lastIndexOf(')');
            if (nameEnd <= nameStart || line.mid(nameEnd + 2, 1) == "Z")
                continue;
            const QString name = QString::fromLocal8Bit(line.sliced(nameStart, nameEnd - nameStart));
            if (!engineHelpers.contains(name))
                names.append(name);
        }
    }
    return names;
}

/// Ends what a scenario started and left under way, so that the next starts as it would alone: its spawned tasks
/// (a save, a retry, a wait on a stand-in that is gone), its work on workers and its deferred deletions. A program
/// that it started and left running is its fault.
void endScenario(benchmark::State &state)
{
    cancelSpawnedTasks();
    waitForWorkers();
    processPendingEvents();
    if (const QStringList left = runningChildren(); !left.isEmpty())
        state.SkipWithError(("It left programs running: " + left.join(u", "_s)).toStdString().c_str());
}

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QString figure(double value, const QString &unit)
{
    return u"%1 %2"_s.arg(QString::number(value, 'g', value < 1000 ? 3 : 6), unit);
}

} // namespace

void runScenario(benchmark::State &state, void (*scenario)())
{
    for ([[maybe_unused]] const auto iteration : state) {
        const TestProfile profile;
        scenario();
        endScenario(state);
    }
}

void report(const QString &what, double measured, double target, const QString &unit)
{
    rows << u"| %1 | %2 | %3 | %4 |"_s.arg(what.leftJustified(76), figure(measured, unit).rightJustified(12),
        figure(target, unit).rightJustified(10), measured <= target ? u"met   "_s : u"MISSED"_s);
}

void baseline(const QString &what, double measured, const QString &unit)
{
    rows << u"| %1 | %2 | %3 | %4 |"_s.arg(
        what.leftJustified(76), figure(measured, unit).rightJustified(12), QString(10, u' '), u"baseline"_s);
}

QStringList reportedRows()
{
    return rows;
}

void printTable(const QStringList &rows)
{
    std::printf("\n| %-76s | %12s | %10s | %-6s |\n|---|--:|--:|---|\n%s\n", "What", "Measured", "Target", "",
        qUtf8Printable(rows.join(u'\n')));
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return milliseconds(timer);
}

double threadMillisecondsOf(const std::function<void()> &work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

double medianMilliseconds(int runs, const std::function<void()> &work)
{
    QList<double> samples;
    for (int run = 0; run < runs; ++run)
        samples << millisecondsOf(work);
    return percentile(samples, 0.5);
}

double percentile(QList<double> samples, double fraction)
{
    if (samples.isEmpty())
        return NAN;
    std::ranges::sort(samples);
    return samples[std::lround(fraction * static_cast<double>(samples.size() - 1))];
}

static double mappedMiB(qint64 processID, const QString &field)
{
    const QString folder = processID ? u"/proc/%1"_s.arg(processID) : u"/proc/self"_s;
    QFile maps(folder + u"/smaps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return NAN;
    const QRegularExpression share(uR"(^%1:\s+(\d+))"_s.arg(field), QRegularExpression::MultilineOption);
    double kibibytes = 0;
    for (const auto &match : share.globalMatch(QString::fromLatin1(maps.readAll())))
        kibibytes += match.captured(1).toDouble();
    return kibibytes / 1024;
}

double memoryMiB(qint64 processID)
{
    return mappedMiB(processID, u"Pss"_s);
}

double ownMemoryMiB()
{
    return mappedMiB(0, u"Anonymous"_s);
}

double cpuSeconds(qint64 processID)
{
    clockid_t clock = 0;
    timespec time = {};
    if (clock_getcpuclockid(static_cast<pid_t>(processID), &clock) != 0 || clock_gettime(clock, &time) != 0)
        return NAN;
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

StallMeter::StallMeter()
{
    m_pulse.setTimerType(Qt::PreciseTimer);
    m_pulse.callOnTimeout([this] {
        m_gaps << milliseconds(m_sinceLastPulse);
        m_sinceLastPulse.start();
    });
    m_pulse.start(1ms);
    m_sinceLastPulse.start();
}

double longestStall(const std::function<void()> &act, const std::function<bool()> &isDone)
{
    processPendingEvents();
    const StallMeter stalls;
    act();
    if (!waitUntil(isDone))
        throw std::runtime_error("What was measured did not end.");
    // The pulse that ends the last stall.
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(50));
    return stalls.longestMilliseconds();
}

PeakMemoryMeter::PeakMemoryMeter() : m_before(memoryMiB()), m_peak(m_before)
{
    m_sampler = std::jthread([this](const std::stop_token &stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            m_peak = std::max(m_peak.load(), memoryMiB());
    });
}

PeakMemoryMeter::~PeakMemoryMeter() = default;
