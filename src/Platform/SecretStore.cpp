#include "Platform/SecretStore.h"

#include "Core/Completion.h"
#include "Core/Literals.h"
#include "Platform/Folders.h"
#include "Platform/KeyringEngine.h"
#include "Platform/Plugin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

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

/// Runs on the keyring's thread, which loads the library on its first job.
void reportOutcome(const Completion<Secret> &done, const KeyringEngine::Outcome &outcome)
{
    postToMain([done, outcome] {
        if (outcome.error == KeyringEngine::noError || outcome.error == KeyringEngine::entryNotFound)
            done.succeed(outcome.error == KeyringEngine::noError ? outcome.secret : std::nullopt);
        else
            done.fail(SecretStoreFailure(outcome.error, outcome.message));
    });
}

Completion<Secret> runJob(KeyringEngine::Action action, const SecretName &name, const QByteArray &secret = {})
{
    const Completion<Secret> done;
    const QString profile = separateProfileKey();
    KeyringThread::post([=] {
        KeyringEngine *engine = nullptr;
        try {
            engine = &loadPlugin<KeyringEngine>(u"Keyring"_s);
        } catch (const Failure &failure) {
            return reportOutcome(done, {.error = KeyringEngine::noBackendAvailable, .message = failure.message()});
        }
        const QString key = profile.isEmpty() ? name.account : name.account + u'@' + profile;
        engine->start(action, name.service, key, secret,
            [done](const KeyringEngine::Outcome &outcome) { reportOutcome(done, outcome); });
    });
    return done;
}

class Keyring final : public SecretStore {
public:
    Task<Secret> read(SecretName name) override { co_return co_await runJob(KeyringEngine::Action::read, name); }

    Task<> write(SecretName name, QByteArray secret) override
    {
        co_await runJob(KeyringEngine::Action::write, name, secret);
    }

    Task<> remove(SecretName name) override { co_await runJob(KeyringEngine::Action::remove, name); }
};

} // namespace

SecretStore &secretStore()
{
    static Keyring keyring;
    return SecretStore::replacementOr(keyring);
}
