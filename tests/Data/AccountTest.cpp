#include "Data/RepositoryFixture.h"

#include "Platform/Settings.h"

namespace {

class Account : public RepositoryFixture {
protected:
    std::optional<AuthSession> session() const { return await(repository.vault()->read()); }
    QString codeSentTo(const char *address) const { return QString::fromStdString(server.codeSentTo(address)); }
};

TEST_F(Account, SigningInWithACodeStoresTheSession)
{
    await(repository.signOut());
    await(repository.sendCode("mei@example.com"));
    // A wrong code must leave the vault empty, which shows only because the fixture's session was
    // removed above.
    EXPECT_TRUE(errorOf(repository.signInWithEmail("mei@example.com", "wrong")));
    EXPECT_FALSE(session());

    await(repository.signInWithEmail("mei@example.com", codeSentTo("mei@example.com")));
    EXPECT_EQ(session().value().user.email, "mei@example.com");

    await(repository.sendPhoneCode("13800138000"));
    await(repository.signInWithPhone("13800138000", codeSentTo("13800138000")));
    EXPECT_EQ(session().value().user.phoneNumber, "13800138000");
}

TEST_F(Account, ACodeCountsAsSentOnlyWhenTheServiceSaysSo)
{
    const QString fallback = "Unable to send verification code.";
    const std::pair<const char *, QString> cases[]{
        {R"({"success": false, "message": "Wait a minute"})", "Wait a minute"},
        {R"({"success": "true", "message": 5})", fallback},
        {"[]", fallback},
        {"", fallback},
    };
    for (const auto &[reply, message] : cases) {
        // The replacement covers two requests, one for each call below. The same reply ends as 429
        // for email and 503 for phone, so the status depends on the operation.
        server.replaceNext("", standin::Reply::json(reply), 2);
        EXPECT_EQ(errorOf(repository.sendCode("mei@example.com")), AppError::server(429, message));
        EXPECT_EQ(errorOf(repository.sendPhoneCode("13800138000")), AppError::server(503, message));
    }
}

TEST_F(Account, AChangedProfileReachesTheVault)
{
    await(repository.updateProfile("Mei"));
    EXPECT_EQ(session().value().user.name, "Mei");

    // Changes the name directly at the service, so the vault can learn of it only through
    // refreshProfile.
    server.call(account, "PATCH", "/api/auth/me", R"({"name": "Mei Lin"})");
    await(repository.refreshProfile());
    EXPECT_EQ(session().value().user.name, "Mei Lin");
}

TEST_F(Account, DeletionForgetsLocalNotesOnlyOnceTheServiceAgrees)
{
    // Two keys end in the signed-in user's id and the last belongs to someone else, so a
    // successful deletion leaves 1 of 3.
    const QStringList keys{
        "quorvanta.careerPlan." + userID, "quorvanta.leaderGuide." + userID, "quorvanta.careerPlan.other"};
    const auto kept = [&] {
        return std::ranges::count_if(keys, [](const QString &key) { return settings().contains(key); });
    };
    for (const QString &key : keys)
        settings().set(key, "notes");

    server.replaceNext("DELETE /api/auth/account", standin::Reply::refusal(500, "Later"));
    EXPECT_EQ(errorOf(repository.deleteAccount()), AppError::server(500, "Later"));
    EXPECT_EQ(kept(), 3);
    EXPECT_TRUE(session());

    await(repository.deleteAccount());
    EXPECT_EQ(kept(), 1);
    EXPECT_TRUE(settings().contains(keys.last()));
    EXPECT_FALSE(session());
}

} // namespace
