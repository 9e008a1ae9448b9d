#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <thread>

/// Defines a scenario that runs once, in a fresh profile, and calls report() for each figure that it measures:
///
///     SCENARIO(DecodeJobs) { report("5,000 jobs decode", medianMilliseconds(9, decode), 50, "ms"); }
#define SCENARIO(Name) \
    static void Name##Scenario(); \
    static void Name(benchmark::State &state) \
    { \
        runScenario(state, Name##Scenario); \
    } \
    BENCHMARK(Name)->Iterations(1); \
    static void Name##Scenario()

void runScenario(benchmark::State &state, void (*scenario)());

/// Adds a row to the table. The figure meets its target if it is no greater.
void report(const QString &what, double measured, double target, const QString &unit);

/// Adds a row that has no target, such as the figure of an earlier way to compare with: it is neither met nor missed.
void baseline(const QString &what, double measured, const QString &unit);

/// The rows added so far, one line each.
QStringList reportedRows();

/// Prints rows as one Markdown table.
void printTable(const QStringList &rows);

double millisecondsOf(const std::function<void()> &work);
double medianMilliseconds(int runs, const std::function<void()> &work);
/// The processor time that the calling thread spends on `work`: unlike its duration, it does not grow while other
/// programs keep the machine busy.
double threadMillisecondsOf(const std::function<void()> &work);
/// `fraction` is 0.5 for the median and 0.99 for p99.
double percentile(QList<double> samples, double fraction);

/// The proportional set size of a process; 0 is this one.
double memoryMiB(qint64 processID = 0);
/// This process's heap and stacks. Unlike its share of the libraries, they do not change as other programs come and go.
double ownMemoryMiB();
/// The processor time that a process has used, on all its threads.
double cpuSeconds(qint64 processID = 0);

/// The longest stall of the main thread from `act` until `isDone`. Throws if that never comes.
double longestStall(const std::function<void()> &act, const std::function<bool()> &isDone);

/// Samples this process's memory on a thread of its own, for as long as it exists, and keeps the highest.
class PeakMemoryMeter {
public:
    PeakMemoryMeter();
    ~PeakMemoryMeter();

    /// The most above what it was at the start.
    double addedMiB() const { return m_peak - m_before; }

private:
    const double m_before;
    std::atomic<double> m_peak;
    std::jthread m_sampler;
};

/// Notes how long the main thread stays away from its event loop, for as long as it exists.
class StallMeter {
public:
    StallMeter();

    double longestMilliseconds() const { return percentile(m_gaps, 1); }
    const QList<double> &gaps() const { return m_gaps; }

private:
    QTimer m_pulse;
    QElapsedTimer m_sinceLastPulse;
    QList<double> m_gaps;
};
