#pragma once

#include "Core/Replaceable.h"
#include "Core/Task.h"

#include <QByteArray>

/// Which secret: the keyring's service and account names.
struct SecretName {
    QString service;
    QString account;
};

/// The keyring refused, or there is none.
class SecretStoreFailure : public Failure {
public:
    SecretStoreFailure(int code, QString message) : Failure(std::move(message)), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

/// The desktop's keyring. Operations take effect in the order in which they start, even if their waiter is cancelled,
/// and throw SecretStoreFailure. Nothing ever falls back to a plain file.
class SecretStore : public Replaceable<SecretStore> {
public:
    virtual ~SecretStore() = default;

    /// None if nothing is stored under the name.
    virtual Task<std::optional<QByteArray>> read(SecretName name) = 0;
    virtual Task<> write(SecretName name, QByteArray secret) = 0;
    /// Removing what is not there succeeds.
    virtual Task<> remove(SecretName name) = 0;
};

SecretStore &secretStore();

/// Starts reading `name` from the desktop's keyring at once, on a thread of its own, which needs no application object
/// yet, so that the keyring's first read of `name` finds the answer there, or on its way. A write or removal of it in
/// between sets the answer aside. Call it once, before anything else uses the keyring, and after the environment is
/// set.
void readSecretAhead(SecretName name);
