#include "Platform/SecretStore.h"

#include "Core/Completion.h"
#include "Core/Literals.h"
#include "Platform/Folders.h"
#include "Platform/KeyringEngine.h"
#include "Platform/Plugin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <mutex>
#include <thread>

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

/// Throws SecretStoreFailure.
Secret secretOf(const KeyringEngine::Outcome &outcome)
{
    if (outcome.error != KeyringEngine::noError && outcome.error != KeyringEngine::entryNotFound)
        throw SecretStoreFailure(outcome.error, outcome.message);
    return outcome.error == KeyringEngine::noError ? outcome.secret : std::nullopt;
}

/// Runs on the keyring's thread, which loads the library on its first job.
void reportOutcome(const Completion<Secret> &done, const KeyringEngine::Outcome &outcome)
{
    postToMain([done, outcome] {
        try {
            done.succeed(secretOf(outcome));
        } catch (const SecretStoreFailure &failure) {
            done.fail(failure);
        }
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

/// A read begun before the application object exists, whose answer the first read of the same name takes, on the main
/// thread, whether it has come or not. Its thread may outlive everything else, so what it shares is held by both.
class ReadAhead {
public:
    static std::shared_ptr<ReadAhead> &current()
    {
        static std::shared_ptr<ReadAhead> ahead;
        return ahead;
    }

    explicit ReadAhead(SecretName name) : m_name(std::move(name)) {}

    /// On the thread: None if the library would rather be asked itself.
    std::optional<KeyringEngine::Outcome> read() const
    {
        try {
            KeyringEngine &engine = loadPlugin<KeyringEngine>(u"Keyring"_s);
            const QString profile = separateProfileKey();
            return engine.readAtOnce(
                m_name.service, profile.isEmpty() ? m_name.account : m_name.account + u'@' + profile);
        } catch (const Failure &failure) {
            return KeyringEngine::Outcome{.error = KeyringEngine::noBackendAvailable, .message = failure.message()};
        }
    }

    void answer(std::optional<KeyringEngine::Outcome> outcome)
    {
        const std::scoped_lock locked(m_lock);
        if (const auto resume = std::exchange(m_resume, nullptr))
            postToMain([resume, outcome = std::move(outcome)] { resume(outcome); });
        else
            m_outcome = std::move(outcome);
        m_isAnswered = true;
    }

    /// Whether `name` is what was read ahead and is still to be taken; it is not any more after this.
    bool take(const SecretName &name)
    {
        const bool isSame = !m_isTaken && name.service == m_name.service && name.account == m_name.account;
        m_isTaken = m_isTaken || isSame;
        return isSame;
    }

    /// The answer, once it has come. Once only.
    Completion<std::optional<KeyringEngine::Outcome>> outcome()
    {
        const Completion<std::optional<KeyringEngine::Outcome>> done;
        const std::scoped_lock locked(m_lock);
        if (m_isAnswered)
            done.succeed(std::exchange(m_outcome, std::nullopt));
        else
            m_resume = [done](const std::optional<KeyringEngine::Outcome> &outcome) { done.succeed(outcome); };
        return done;
    }

private:
    const SecretName m_name;
    /// Main thread only.
    bool m_isTaken = false;
    std::mutex m_lock;
    bool m_isAnswered = false;
    std::optional<KeyringEngine::Outcome> m_outcome;
    std::function<void(const std::optional<KeyringEngine::Outcome> &)> m_resume;
};

/// The answer read ahead for `name`, if that is the one.
std::optional<Completion<std::optional<KeyringEngine::Outcome>>> takeReadAhead(const SecretName &name)
{
    const std::shared_ptr<ReadAhead> &ahead = ReadAhead::current();
    if (!ahead || !ahead->take(name))
        return std::nullopt;
    return ahead->outcome();
}

/// What was read ahead for `name` is out of date once it changes.
void setReadAheadAside(const SecretName &name)
{
    if (const std::shared_ptr<ReadAhead> &ahead = ReadAhead::current())
        std::ignore = ahead->take(name);
}

class Keyring final : public SecretStore {
public:
    Task<Secret> read(SecretName name) override
    {
        if (const auto ahead = takeReadAhead(name)) {
            if (const std::optional<KeyringEngine::Outcome> outcome = co_await *ahead)
                co_return secretOf(*outcome);
        }
        co_return co_await runJob(KeyringEngine::Action::read, name);
    }

    Task<> write(SecretName name, QByteArray secret) override
    {
        setReadAheadAside(name);
        co_await runJob(KeyringEngine::Action::write, name, secret);
    }

    Task<> remove(SecretName name) override
    {
        setReadAheadAside(name);
        co_await runJob(KeyringEngine::Action::remove, name);
    }
};

} // namespace

SecretStore &secretStore()
{
    static Keyring keyring;
    return SecretStore::replacementOr(keyring);
}

void readSecretAhead(SecretName name)
{
    auto ahead = std::make_shared<ReadAhead>(std::move(name));
    ReadAhead::current() = ahead;
    // Left to run: a keyring that does not answer would otherwise hold up the end of the process.
    std::thread([ahead] { ahead->answer(ahead->read()); }).detach();
}
