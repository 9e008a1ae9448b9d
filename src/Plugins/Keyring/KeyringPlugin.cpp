/*
 * Reads, writes and removes keyring entries through QtKeychain. `start` launches a job and hands
 * its outcome to a callback when the job finishes, while `readAtOnce` answers directly from the
 * secret service or declines. Both describe the result with the same error codes.
 */
#include "Platform/KeyringEngine.h"
#include "Platform/Plugin.h"
#include "SecretService.h"

#include <qt6keychain/keychain.h>

namespace {

// `run` passes the library's error on as a bare number, so the two sets of codes must agree.
static_assert(KeyringEngine::noError == QKeychain::NoError);
static_assert(KeyringEngine::entryNotFound == QKeychain::EntryNotFound);
static_assert(KeyringEngine::accessDenied == QKeychain::AccessDenied);
static_assert(KeyringEngine::noBackendAvailable == QKeychain::NoBackendAvailable);
static_assert(KeyringEngine::otherError == QKeychain::OtherError);

/// The library runs its jobs one after another, and deletes each when it has finished.
template <class Job>
void run(const QString &service, const QString &key, const QByteArray &secret,
    std::function<void(KeyringEngine::Outcome)> done)
{
    auto *job = new Job(service);
    job->setKey(key);
    // Without a keyring the job must fail rather than let the library store the secret
    // unencrypted.
    job->setInsecureFallback(false);
    if constexpr (std::is_same_v<Job, QKeychain::WritePasswordJob>)
        job->setBinaryData(secret);
    QObject::connect(job, &Job::finished, [done = std::move(done), job] {
        KeyringEngine::Outcome outcome{.error = int(job->error()), .message = job->errorString()};
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
            // The secret is filled in only after a successful read; otherwise the outcome carries
            // just the error and its message.
            if (job->error() == QKeychain::NoError)
                outcome.secret = job->binaryData();
        }
        done(std::move(outcome));
    });
    job->start();
}

class LibraryKeyring final : public KeyringEngine {
public:
    // `secret` matters for writing alone; the other two actions pass it along unused.
    void start(Action action, const QString &service, const QString &key, const QByteArray &secret,
        std::function<void(Outcome)> done) override
    {
        switch (action) {
        case Action::read:
            return run<QKeychain::ReadPasswordJob>(service, key, secret, std::move(done));
        case Action::write:
            return run<QKeychain::WritePasswordJob>(service, key, secret, std::move(done));
        case Action::remove:
            return run<QKeychain::DeletePasswordJob>(service, key, secret, std::move(done));
        }
    }

    std::optional<Outcome> readAtOnce(const QString &service, const QString &key) override
    {
        // The library takes the wallet of KDE 4 and Plasma 5 before the secret service, if the wallet answers.
        const QByteArray kde = qgetenv("KDE_SESSION_VERSION");
        // No value means that this way of reading does not apply, which differs from an outcome
        // saying that the entry was not found. Any other session version, 6 included, or none at
        // all goes to the secret service.
        if (kde == "4" || kde == "5")
            return std::nullopt;
        return readFromSecretService(service, key);
    }
};

} // namespace

QUORVANTA_PLUGIN(KeyringEngine, LibraryKeyring)
