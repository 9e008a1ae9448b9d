#include "Platform/SecretStore.h"

#include "Core/Completion.h"
#include "Platform/Folders.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <qt6keychain/keychain.h>

namespace {

using Secret = std::optional<QByteArray>;

/// Where the library's jobs run. It loads further libraries, agrees on a key and makes blocking calls on the bus, all
/// of which would otherwise hold up the first window. It ends with the application.
class KeyringThread final : public QThread {
public:
    static void post(std::function<void()> work)
    {
        static QPointer<KeyringThread> thread;
        if (!thread)
            thread = new KeyringThread;
        QMetaObject::invokeMethod(&thread->m_resident, std::move(work));
    }

    ~KeyringThread() override
    {
        quit();
        wait();
    }

private:
    KeyringThread() : QThread(QCoreApplication::instance())
    {
        setObjectName("keyring");
        m_resident.moveToThread(this);
        start();
    }

    QObject m_resident;
};

/// Runs on the keyring's thread.
void reportOutcome(const Completion<Secret> &done, QKeychain::Job *job)
{
    const auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(job);
    const QKeychain::Error error = job->error();
    const Secret secret = reading && error == QKeychain::NoError ? Secret(reading->binaryData()) : std::nullopt;
    postToMain([done, error, secret, message = job->errorString()] {
        if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
            done.succeed(secret);
        else
            done.fail(SecretStoreFailure(error, message));
    });
}

/// The library runs its jobs one after another, and deletes each when it has finished.
template <class Job> Completion<Secret> runJob(const SecretName &name, const QByteArray &secret = {})
{
    const Completion<Secret> done;
    const QString profile = separateProfileKey();
    KeyringThread::post([=] {
        auto *job = new Job(name.service);
        job->setKey(profile.isEmpty() ? name.account : name.account + u'@' + profile);
        job->setInsecureFallback(false);
        if constexpr (std::is_same_v<Job, QKeychain::WritePasswordJob>)
            job->setBinaryData(secret);
        QObject::connect(job, &Job::finished, [done, job] { reportOutcome(done, job); });
        job->start();
    });
    return done;
}

class Keyring final : public SecretStore {
public:
    Task<Secret> read(SecretName name) override { co_return co_await runJob<QKeychain::ReadPasswordJob>(name); }

    Task<> write(SecretName name, QByteArray secret) override
    {
        co_await runJob<QKeychain::WritePasswordJob>(name, secret);
    }

    Task<> remove(SecretName name) override { co_await runJob<QKeychain::DeletePasswordJob>(name); }
};

} // namespace

SecretStore &secretStore()
{
    static Keyring keyring;
    return SecretStore::replacementOr(keyring);
}
