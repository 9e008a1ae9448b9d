#pragma once

#include "Networking/APIClient.h"
#include "Networking/CredentialVault.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

#include <QDir>
#include <QTemporaryDir>

/// A client that is signed in to a stand-in of its own.
struct ClientFixture : testing::Test {
    using Reply = standin::Reply;

    ClientFixture() { await(vault->save(session)); }

    QString fileWith(const QString &name, const QByteArray &bytes) const
    {
        writeFile(folder.filePath(name), bytes);
        return folder.filePath(name);
    }

    static QStringList temporaryFiles() { return QDir(temporaryFolder()).entryList(QDir::Files); }

    // The order of these members matters: the session is built from the service's account, and the
    // client from its URL and the vault.
    StandinFixture service;
    const AuthSession session = sessionOf(service.account);
    const std::shared_ptr<CredentialVault> vault = std::make_shared<CredentialVault>("test", false);
    const std::shared_ptr<APIClient> client = std::make_shared<APIClient>(service.baseURL(), vault);
    QTemporaryDir folder;
};

inline void PrintTo(const AppError &error, std::ostream *stream)
{
    *stream << error.status() << ' ' << error.what();
}

/// The AppError that the task fails with, if any.
template <class T> std::optional<AppError> appErrorOf(Running<T> &running)
{
    // Only an AppError is caught; another exception, such as a TransportFailure, passes on to the
    // test.
    try {
        running.result();
    } catch (const AppError &error) {
        return error;
    }
    return std::nullopt;
}

template <class T> std::optional<AppError> appErrorOf(Task<T> task)
{
    // Needs a name, as the overload above takes an lvalue reference.
    Running running(std::move(task));
    return appErrorOf(running);
}

/// Reads a stream to its end.
inline Task<> collect(Stream<StreamEvent> stream, QList<StreamEvent> *events = nullptr)
{
    while (const auto event = co_await stream.next()) {
        if (events)
            events->append(*event);
    }
}
