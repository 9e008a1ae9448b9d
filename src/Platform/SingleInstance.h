#pragma once

#include "Core/Observation.h"

#include <QFile>

class QSocketNotifier;

/// Keeps a profile to one process. A second launch asks the first to show itself, as a click in a dock would.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();

    /// True if this process now has the profile, false if another one has and was told. It waits for one that is
    /// starting or ending, and throws Failure if that takes too long.
    bool claim();
    /// For quitting: a launch from now on waits for this process to end, and then takes its place.
    void stopListening();

    Signal<> relaunched;

private:
    void listen(const QString &address);

    QFile m_lock;
    int m_listener = -1;
    QString m_address;
    std::unique_ptr<QSocketNotifier> m_server;
};
