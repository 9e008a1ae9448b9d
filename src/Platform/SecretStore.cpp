#include "Platform/SecretStore.h"

#include "Core/Completion.h"
#include "Platform/Folders.h"

#include <qt6keychain/keychain.h>

namespace {

using Secret = std::optional<QByteArray>;

/// The library runs its jobs one after another, and deletes each when it has finished.
Completion<Secret> run(QKeychain::Job *job, const QString &account)
{
    const Completion<Secret> done;
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) {
        const auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(finished);
        const QKeychain::Error error = finished->error();
        if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
            done.fail(SecretStoreFailure(error, finished->errorString()));
        else if (reading && error == QKeychain::NoError)
            done.succeed(reading->binaryData());
        else
            done.succeed(std::nullopt);
    });
    const QString profile = separateProfile();
    job->setKey(profile.isEmpty() ? account : account + u'@' + profile);
    job->setInsecureFallback(false);
    job->start();
    return done;
}

class Keyring final : public SecretStore {
public:
    Task<Secret> read(SecretName name) override
    {
        co_return co_await run(new QKeychain::ReadPasswordJob(name.service), name.account);
    }

    Task<> write(SecretName name, QByteArray secret) override
    {
        auto *job = new QKeychain::WritePasswordJob(name.service);
        job->setBinaryData(secret);
        co_await run(job, name.account);
    }

    Task<> remove(SecretName name) override
    {
        co_await run(new QKeychain::DeletePasswordJob(name.service), name.account);
    }
};

} // namespace

SecretStore &secretStore()
{
    static Keyring keyring;
    return SecretStore::replacementOr(keyring);
}
