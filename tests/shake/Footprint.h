#pragma once

#include <QMap>
#include <QString>

/// What the process holds. Taken again and again in the same state, it shows growth that the leak check cannot see
/// because all of it is still reachable.
struct Footprint {
    qsizetype objects = 0;
    qsizetype openFiles = 0;
    qsizetype threads = 0;
    qsizetype heapMebibytes = 0;
    /// The objects by class, and for a widget by the class of its window too.
    QMap<QString, qsizetype> kinds;

    static Footprint now();

    /// By more than the engines that load on first use, the caches and the stand-in's own data account for.
    bool hasOutgrown(const Footprint &first) const;
    QString description() const;
    /// The kinds of object of which there are more than in `first`, the most grown first.
    QString growthSince(const Footprint &first) const;
};
