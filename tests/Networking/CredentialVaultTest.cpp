/*
 * Checks how the vault keeps its session when results come late, the store fails or writes
 * overlap. A change that names a token or user applies only while that still matches the current
 * session. Restarts are played by making another vault over the same store. Refresh tokens of
 * retired sessions stay listed until they are acknowledged.
 */
#include "Networking/CredentialVault.h"

#include "Core/Concurrency.h"
#include "Core/Json.h"
#include "support/FakeDesktop.h"
#include "support/Testing.h"

namespace {

const AuthSession mei{"access-1", "refresh-1", {.id = "mei", .name = "Mei"}};
const AuthSession noor{"access-2", "refresh-2", {.id = "noor", .name = "Noor"}};
const QString item = "test/session";

std::shared_ptr<CredentialVault> makeVault(bool persists)
{
    return std::make_shared<CredentialVault>("test", persists);
}

/// Answers on a later turn, as a keyring does, so that operations can overlap.
class SlowSecretStore final : public SecretStore {
public:
    std::optional<QByteArray> secret;

    Task<std::optional<QByteArray>> read(SecretName) override
    {
        co_await nextTurn();
        co_return secret;
    }
    // The value is taken by copy, since the coroutine must own it across the wait for the next
    // turn.
    Task<> write(SecretName, QByteArray value) override
    {
        co_await nextTurn();
        secret = value;
    }
    Task<> remove(SecretName) override
    {
        co_await nextTurn();
        secret.reset();
    }

private:
    Override m_override{this};
};

} // namespace

TEST(CredentialVault, LateResultsNeverLandOnAnotherSession)
{
    const auto vault = makeVault(false);
    const TokenPair pair{"access-new", "refresh-new"};
    EXPECT_EQ(await(vault->replaceTokens(mei.token, "mei", pair)), std::nullopt);

    await(vault->save(mei));
    EXPECT_EQ(await(vault->replaceTokens(mei.token, "noor", pair)), std::nullopt);
    // The user matches but the token is outdated, so the caller gets the current token instead of
    // storing its pair.
    EXPECT_EQ(await(vault->replaceTokens("older", "mei", pair)), mei.token);
    await(vault->updateUser(noor.user));
    await(vault->clear("older"));
    EXPECT_EQ(await(vault->read()), mei);

    const User renamed{.id = "mei", .name = "Mei Lin"};
    EXPECT_EQ(await(vault->replaceTokens(mei.token, "mei", pair)), pair.token);
    await(vault->updateUser(renamed));
    EXPECT_EQ(await(vault->read()), (AuthSession{pair.token, pair.refreshToken, renamed}));
    await(vault->clear(pair.token));
    EXPECT_EQ(await(vault->read()), std::nullopt);
}

TEST(CredentialVault, ObserversGetTheCurrentSessionAndThenTheNewest)
{
    const auto vault = makeVault(false);
    auto changes = vault->changes();
    // The outer optional belongs to the stream and the inner one to the session: a value that
    // holds nothing means signed out.
    EXPECT_EQ(await(changes.next()).value(), std::nullopt);

    await(vault->save(mei));
    await(vault->save(noor));
    // Two saves between reads collapse into one change, so mei is skipped.
    EXPECT_EQ(await(changes.next()).value(), noor);

    Running next(changes.next());
    // The token is mei's while noor is signed in, so nothing changes and the observer must keep
    // waiting.
    await(vault->clear(mei.token));
    processPendingEvents();
    EXPECT_FALSE(next.isFinished());
    await(vault->retireCurrentSession());
    EXPECT_EQ(next.result().value(), std::nullopt);
}

TEST(CredentialVault, PendingRevocationsOutliveSessionsAndRestarts)
{
    MemorySecretStore store;
    store.secrets[item] = R"({"token":"access-1","refreshToken":"refresh-1","user":{"id":"mei","name":"Mei"}})";
    // This vault has not read the session before, so retiring has to load it from the store to
    // learn which refresh token to revoke.
    await(makeVault(true)->retireCurrentSession());
    EXPECT_EQ(store.secrets[item], R"({"pendingRevocations":["refresh-1"]})");

    await(makeVault(true)->save(noor));
    const auto vault = makeVault(true);
    EXPECT_EQ(await(vault->read()), noor);
    await(vault->retireCurrentSession());
    EXPECT_EQ(await(vault->revocations()), (QStringList{"refresh-2", "refresh-1"}));

    await(vault->acknowledgeRevocation("refresh-1"));
    await(vault->acknowledgeRevocation("refresh-2"));
    // With no session and no revocation left, the entry is removed, not written back empty.
    EXPECT_TRUE(store.secrets.isEmpty());
}

TEST(CredentialVault, AFailingStoreChangesNothing)
{
    MemorySecretStore store;
    const auto vault = makeVault(true);
    store.isAvailable = false;
    EXPECT_EQ(failureOf(vault->read()), "Unable to read secure session storage.");

    store.isAvailable = true;
    store.secrets[item] = "damaged";
    // Saving reads the stored entry first, so a damaged one stops it. The same vault works again
    // once the entry is gone.
    EXPECT_THROW(await(vault->save(mei)), json::DecodingError);
    store.secrets.clear();
    await(vault->save(mei));

    store.isAvailable = false;
    EXPECT_EQ(failureOf(vault->save(noor)), "Unable to save secure session storage.");
    EXPECT_EQ(failureOf(vault->clear()), "Unable to clear secure session storage.");
    // The store is still unavailable, so this answer comes from memory, which neither failed call
    // has altered.
    EXPECT_EQ(await(vault->read()), mei);
}

TEST(CredentialVault, OverlappingWritesApplyInOrderEvenIfTheirCallersGiveUp)
{
    SlowSecretStore store;
    const auto vault = makeVault(true);
    Running first(vault->save(mei)), second(vault->retireCurrentSession()), third(vault->save(noor));
    // The cancelled call must still take its turn between the two saves. Skipped, it would leave
    // no revocation for mei; run last, it would retire noor.
    second.cancel();
    third.result();

    const auto restarted = makeVault(true);
    EXPECT_EQ(await(restarted->read()), noor);
    EXPECT_EQ(await(restarted->revocations()), QStringList{mei.refreshToken});
}
