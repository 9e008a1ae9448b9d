#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMutex>

#include <atomic>
#include <chrono>

/// What a run did, what it reached and what it found wrong. While it exists, any warning of Qt's is a fault.
class Journal {
public:
    explicit Journal(const QString &path);
    ~Journal();

    /// Written at once, so that it survives a crash.
    void step(const QString &description);
    /// Counts a visit to `what`, which the summary lists under `heading`.
    void reach(const QString &heading, const QString &what);

    /// Any thread may call it.
    void fault(const QString &description);
    bool isClean() const { return m_faults.isEmpty(); }

    void printSummary() const;

    /// Any thread may ask it.
    std::chrono::milliseconds sinceLastStep() const;

private:
    QMutex m_mutex;
    QFile m_file;
    QElapsedTimer m_time;
    std::atomic<qint64> m_lastStep = 0;
    QMap<QString, QMap<QString, int>> m_reached;
    QMap<QString, int> m_faults;
};
