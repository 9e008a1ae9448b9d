#pragma once

#include "Core/Json.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Domain/AppError.h"
#include "Domain/StreamEvent.h"
#include "Networking/CredentialVault.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

/// The two repositories, signed in to a stand-in of their own.
class RepositoryFixture : public testing::Test {
protected:
    RepositoryFixture() { await(repository.vault()->save(sessionOf(account))); }

    // Declared first because account refers into it and the repository takes its URL.
    StandinFixture server;
    const standin::SignIn &account = server.account;
    const QString userID = QString::fromStdString(account.userId);
    const QuorvantaRepository repository{server.baseURL(), std::make_shared<CredentialVault>("test", false)};
    const StoryRepository stories = repository.stories();
};

// No value means success. Only AppError is caught, so another exception still fails the test.
template <class T> std::optional<AppError> errorOf(Task<T> task)
{
    try {
        await(std::move(task));
        return std::nullopt;
    } catch (const AppError &error) {
        return error;
    }
}

// Reads the stream to its end; an error on the way surfaces through the returned task.
inline Task<QList<StreamEvent>> eventsOf(Stream<StreamEvent> stream)
{
    QList<StreamEvent> events;
    while (const auto event = co_await stream.next())
        events.append(*event);
    co_return events;
}

template <class Record> Record first(Task<QList<Record>> listing)
{
    const QList<Record> records = await(std::move(listing));
    if (records.isEmpty())
        throw std::logic_error("The list is empty.");
    return records.first();
}

template <class Record> std::optional<Record> withID(const QList<Record> &records, const QString &id)
{
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? std::nullopt : std::optional(*found);
}
