#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

/// What the "Keyring" plug-in provides: the desktop keyring's library, which brings its own libraries with it and
/// which the first window waits for only through its answer, so that it loads on the keyring's thread.
class KeyringEngine {
public:
    enum class Action { read, write, remove };

    /// The library's codes that `SecretStore` tells apart; any other is a failure.
    static constexpr int noError = 0;
    static constexpr int entryNotFound = 1;
    static constexpr int accessDenied = 4;
    static constexpr int noBackendAvailable = 5;
    static constexpr int otherError = 7;

    struct Outcome {
        int error = noError;
        QString message;
        /// What was read, if it was.
        std::optional<QByteArray> secret;
    };

    virtual ~KeyringEngine() = default;

    /// Starts one job on the calling thread, whose event loop runs it; `done` is called there. Jobs run in the order
    /// in which they start.
    virtual void start(Action action, const QString &service, const QString &key, const QByteArray &secret,
        std::function<void(Outcome)> done) = 0;

    /// Reads what `start` would read, straight from the desktop's secret service and stored as the library stores it,
    /// blocking the calling thread, which needs no event loop: so it can read before the application object exists.
    /// It agrees on a key with the service for a session of its own, as the library does for its own.
    /// None where the library may keep it elsewhere: on the desktops whose wallet it prefers to the secret service.
    virtual std::optional<Outcome> readAtOnce(const QString &service, const QString &key) = 0;
};
