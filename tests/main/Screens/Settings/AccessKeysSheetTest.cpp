/*
 * Exercises the sheet that creates, copies and revokes access keys, including failed requests and
 * a key list that arrives late. The small helpers press the sheet's buttons without waiting for
 * the reply, so the tests wait for rows or texts themselves. The late-list tests hold back the
 * reply to the first load, change keys meanwhile, and then check how the sheet merges the two.
 */
#include "Screens/Settings/AccessKeys/AccessKeysSheet.h"

#include "Core/Json.h"
#include "Data/Requests.h"
#include "Data/StoryRepository.h"
#include "Domain/StoryKey.h"
#include "Platform/Clipboard.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto listRoute = "GET /api/stories/keys";
constexpr auto createRoute = "POST /api/stories/keys";
constexpr auto revokeRoute = "DELETE /api/stories/keys/*";

struct AccessKeysSheetTest : testing::Test, WorkspaceFixture {
    void open()
    {
        window.emplace(accessKeysSheet(app, [] {}));
    }

    // Goes round the sheet, which can learn of this key only from the list it loads.
    void addKeyOnTheService(const QString &label)
    {
        await(app.api.repository.stories().newKey({.label = label, .days = 30, .dailyLimit = 50}));
    }

    void create(const QString &label)
    {
        window->fill("Key label…", label);
        window->click("Create Key");
    }

    // Presses the topmost Revoke button and then the one that confirms. With several keys that is
    // the newest, as new keys stand above older ones.
    void revokeFirst()
    {
        window->click("Revoke");
        window->get("Revoke this access key?");
        window->click("Revoke");
    }

    /// Counts rows by their detail line, since a label may also stand in the form.
    qsizetype rowCount() const { return window->texts().filter(" · Today ").size(); }

    std::optional<WindowDriver> window;
};

TEST_F(AccessKeysSheetTest, AKeyIsMadeCopiedAndRevoked)
{
    open();
    window->get("No Access Keys");
    window->fill("Key label…", "   ");
    EXPECT_FALSE(window->isEnabled("Create Key"));

    window->click("Increase", 0);
    window->click("Decrease", 1);
    // The first stepper sets the days and the second the daily limit, so the steps above are sent
    // as 31 and 45, and the label without its outer spaces.
    create(" Laptop ");
    window->click("Copy");
    EXPECT_EQ(json::decode<StoryKeyInput>(QByteArray::fromStdString(service.lastRequest(createRoute).body)),
        (StoryKeyInput{.label = "Laptop", .days = 31, .canRead = true, .dailyLimit = 45}));
    EXPECT_THAT(window->texts(), testing::IsSupersetOf({clipboardText(), u"Token copied."_s, u"Laptop"_s}));
    // The form is ready for another key, and without a label it cannot be sent.
    EXPECT_FALSE(window->isEnabled("Create Key"));

    window->click("Revoke");
    EXPECT_TRUE(window->shows("External AI tools using \"Laptop\" will immediately lose access."));
    window->click("Cancel");
    EXPECT_EQ(rowCount(), 1);
    revokeFirst();
    window->get("No Access Keys");
    EXPECT_THAT(await(app.api.repository.stories().keys()), testing::IsEmpty());
}

TEST_F(AccessKeysSheetTest, ANewTokenIsNotSaidToBeCopied)
{
    open();
    create("First");
    window->click("Copy");
    create("Second");
    // The second row shows that the new key has arrived; before that, the missing message would
    // prove nothing.
    ASSERT_EVENTUALLY(rowCount() == 2);
    EXPECT_FALSE(window->shows("Token copied."));
}

TEST_F(AccessKeysSheetTest, FailuresAreShownAndLoseNothing)
{
    service.replaceNext(listRoute, Reply::refusal(503, "No list."));
    service.replaceNext(createRoute, Reply::refusal(503, "No key."));
    service.replaceNext(revokeRoute, Reply::refusal(503, "Still valid."));
    open();
    window->get("No list.");
    // A list that failed to load is not known to be empty.
    EXPECT_FALSE(window->shows("No Access Keys"));
    create("Laptop");
    window->get("No key.");
    // The label is not filled in again, so the refused attempt must have left it in the form.
    window->click("Create Key");
    revokeFirst();
    window->get("Still valid.");
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(AccessKeysSheetTest, ALateListKeepsTheKeysCreatedMeanwhile)
{
    addKeyOnTheService("Old");
    const standin::HeldReply list = service.holdNext(listRoute);
    open();
    ASSERT_EVENTUALLY(list.reached());
    EXPECT_TRUE(window->shows("Loading keys…"));
    create("New");
    ASSERT_EVENTUALLY(rowCount() == 1);

    list.release();
    ASSERT_EVENTUALLY(window->shows("Old"));
    EXPECT_EQ(rowCount(), 2);
    // A smaller top edge is higher up: the new key stays above the older one from the late list.
    EXPECT_LT(window->boundsOf("New").top(), window->boundsOf("Old").top());
}

TEST_F(AccessKeysSheetTest, ALateListNeitherDoublesNorRevivesAKey)
{
    // The body is left open here, so that the test can send a list taken at a moment of its
    // choosing.
    const standin::HeldReply list = service.streamNext(listRoute, Reply::json(""));
    addKeyOnTheService("Old");
    open();
    ASSERT_EVENTUALLY(list.reached());
    create("Kept");
    ASSERT_EVENTUALLY(rowCount() == 1);
    create("Revoked");
    ASSERT_EVENTUALLY(rowCount() == 2);
    // Taken while Old, Kept and Revoked all exist. Once sent, it names one key that the sheet
    // already shows and one that has been revoked since.
    const std::string allThree = service.call(service.account, "GET", "/api/stories/keys").body;
    revokeFirst();
    ASSERT_EVENTUALLY(rowCount() == 1);

    list.send(allThree);
    list.release();
    ASSERT_EVENTUALLY(window->shows("Old"));
    // Old is added, Kept is not doubled and Revoked stays away, which makes two rows.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(window->shows("Revoked"));
}

} // namespace
