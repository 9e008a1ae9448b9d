/*
 * Checks that the career memory draft stays in step with the version it was based on, and that the
 * Codex prompt is built and copied correctly. A save is accepted only while the service still has
 * the version that the model last took over; otherwise the model reports a conflict and keeps the
 * draft until a reload. The fixture plays a second device by calling the service directly, behind
 * the model's back. The prompt tests at the end need no model and examine the generated text
 * alone.
 */
#include "LibraryTesting.h"

#include "Platform/Clipboard.h"
#include "Services/DesktopAPI/CodexMemoryPrompt.h"

#include <QProcess>

namespace {

constexpr auto keyRoute = "POST /api/memory/api-keys";

struct CareerMemoryModelTest : testing::Test, LibraryModelFixture {
    CareerMemoryModel &memory() { return model->memory; }

    /// Another device of the same user saves its own text.
    void writeElsewhere(const std::string &markdown)
    {
        // The current version is read first because a save with an older one would be refused. The
        // text goes into the JSON unescaped, so it must hold no quotes, backslashes or line
        // breaks.
        const standin::Reply current = service.call(service.account, "GET", "/api/career-memory");
        const auto version = json::decode<CareerMemoryData>(QByteArray::fromStdString(current.body)).version;
        const standin::Reply saved = service.call(service.account, "PUT", "/api/career-memory",
            R"({"markdown": ")" + markdown + R"(", "version": )" + std::to_string(version) + "}");
        ASSERT_EQ(saved.status, 200) << saved.body;
    }

    void loaded()
    {
        await(model->loadAll());
        // Dropping the requests of the first load lets later counts start from zero.
        service.forgetRequests();
    }
};

TEST_F(CareerMemoryModelTest, AStaleSaveIsRefusedAndTheLatestReplacesTheDraft)
{
    loaded();
    memory().draft = u"# Mine"_s;
    memory().save();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Career memory saved (v1)."_s);
    EXPECT_EQ(memory().memory.value().version, 1);

    writeElsewhere("# Theirs");
    memory().draft = u"# Mine, longer"_s;
    memory().save();
    // The draft rests on version 1 while the other device has made version 2, hence the refusal.
    ASSERT_EVENTUALLY(memory().conflict && !model->busy);
    EXPECT_THAT(model->errorMessage.value()().toStdString(), testing::HasSubstr("409 conflict"));
    EXPECT_EQ(memory().draft.value(), u"# Mine, longer"_s);

    memory().reload();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Reloaded latest version (v2)."_s);
    EXPECT_EQ(memory().draft.value(), u"# Theirs"_s);
    EXPECT_FALSE(memory().conflict);
    EXPECT_EQ(model->errorMessage.value(), QString());
}

TEST_F(CareerMemoryModelTest, AReloadUnderEditsKeepsTheVersionThatTheyStartedFrom)
{
    loaded();
    memory().draft = u"# Edited here"_s;
    writeElsewhere("# Changed there");
    await(model->loadAll());
    EXPECT_EQ(memory().draft.value(), u"# Edited here"_s);
    // The service is at version 1 by now. Taking that number over while keeping the edited draft
    // would let the next save through and wipe out the other text.
    EXPECT_EQ(memory().memory.value().version, 0);

    // So the save is refused rather than overwriting the other change.
    memory().save();
    ASSERT_EVENTUALLY(memory().conflict);

    // An unedited draft follows the service.
    memory().reload();
    ASSERT_EVENTUALLY(!model->busy && memory().draft.value() == u"# Changed there"_s);
    writeElsewhere("# Changed again");
    await(model->loadAll());
    EXPECT_EQ(memory().draft.value(), u"# Changed again"_s);
}

TEST_F(CareerMemoryModelTest, ThePromptCarriesOneKeyForEachSignIn)
{
    loaded();
    memory().copyCodexPrompt();
    ASSERT_EVENTUALLY(!model->busy && !model->infoMessage.value().isEmpty());
    const QString prompt = clipboardText();
    ASSERT_EQ(service.requests(keyRoute).size(), 1u);
    const std::optional<QString> key = app.user().memoryKey;
    ASSERT_TRUE(key);
    EXPECT_EQ(prompt.count(*key), 2);
    EXPECT_THAT(model->infoMessage.value()().toStdString(), testing::HasSubstr("****"));

    memory().copyCodexPrompt();
    ASSERT_EVENTUALLY(!model->busy);
    // Still one request: the second copy reuses the key kept in the user's scope.
    EXPECT_EQ(service.requests(keyRoute).size(), 1u);
    EXPECT_EQ(clipboardText(), prompt);
    EXPECT_THAT(model->infoMessage.value()().toStdString(), testing::HasSubstr(key->left(12).toStdString()));

    // Holding the scope keeps it alive past the logout, so its cleared key can still be read.
    const std::shared_ptr<UserScope> signedIn = app.userScope();
    app.logout();
    EXPECT_EQ(signedIn->memoryKey, std::nullopt);
}

TEST(CodexMemoryPromptTest, EachPathFollowsTheBaseWithOneSlash)
{
    for (const QString &base : {u"https://example.test"_s, u"https://example.test//"_s}) {
        const QString prompt = codexMemoryPrompt(base, u"qv_secret"_s);
        EXPECT_EQ(prompt.count(u"https://example.test/api/memory/agent"_s), 5) << base.toStdString();
        EXPECT_FALSE(prompt.contains(u"//api"_s));
        EXPECT_EQ(prompt.count(u"Bearer qv_secret"_s), 2);
    }
}

TEST(CodexMemoryPromptTest, TheCurlLineHandsTheKeyAndAddressToTheShellWhole)
{
    // The quote, the command substitution and the backslash would each change if the line left
    // them open to the shell, as would $HOME in the address.
    const QString key = u"qv_\"$(echo no)\\n"_s;
    const QString prompt = codexMemoryPrompt(u"https://example.test/$HOME"_s, key);
    // The added 1 skips the opening backtick, and the line ends before the next one.
    const qsizetype start = prompt.indexOf(u"`curl "_s) + 1;
    const QString line = prompt.mid(start, prompt.indexOf(u'`', start) - start);
    QProcess shell;
    // A shell function named curl takes the place of the program, so nothing is sent and each
    // argument is printed on a line of its own.
    shell.start(u"sh"_s, {u"-c"_s, u"curl() { printf '%s\\n' \"$@\"; }\n"_s + line});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()),
        u"-fsS\n-H\nAuthorization: Bearer "_s + key + u"\nhttps://example.test/$HOME/api/memory/agent/overview\n"_s);
}

} // namespace
