/*
 * Drives the settings page inside the whole application: preferences, profile, rubric, signing
 * out, account deletion, desktop files and web links. The fixture opens the page before each test,
 * and its helpers only click and type, so a test that depends on a reply waits for it. Replies are
 * replaced or held to look at the page while a request is under way, after it failed, or after its
 * sheet or page has gone. One test builds the page on its own, to feed it chosen accounts.
 */
#include "Screens/Settings/SettingsScreen.h"

#include "Design/DesktopAppearance.h"
#include "Localisation/DesktopL10n.h"
#include "Networking/CredentialVault.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"

#include <QDir>
#include <QStandardPaths>

using standin::Reply;
using testing::Contains;

namespace {

constexpr auto renameRoute = "PATCH /api/auth/me";
constexpr auto deleteRoute = "DELETE /api/auth/account";
const QString nameField = u"Enter your name"_s;

struct SettingsScreenTest : testing::Test, ApplicationFixture {
    SettingsScreenTest()
    {
        DesktopL10n::install();
        openSettings();
    }

    // Looks for an English line of the page, so it serves only while the language is English.
    void openSettings()
    {
        app.section = WorkspaceSection::settings;
        window.get("Desktop & Features");
    }

    // Two clicks, the second on what the first one opened, which fits menus and confirmation
    // questions alike.
    void choose(const QString &row, const QString &choice)
    {
        window.click(row);
        window.click(choice);
    }

    // Returns without waiting for the reply, so that callers can look at the sheet while the save
    // is under way.
    void rename(const QString &name)
    {
        window.click("Edit Profile");
        window.fill(nameField, name);
        window.click("Save");
    }

    // Stricter than shows(): a text that is scrolled out of view has an empty visible region.
    bool isInSight(const QString &words) const { return !window.get(words).visibleRegion().isEmpty(); }
    bool isAtSignIn() const { return window.shows("Welcome to Quorvanta"); }

    FakeLauncher browser;
};

TEST_F(SettingsScreenTest, ThemeLanguageAndAnswerStyleApplyAtOnceAndLast)
{
    choose("Theme", "Dark");
    EXPECT_TRUE(DesktopAppearance::isDark());
    choose("Prompt Answer Style", "Guided Elaboration");
    EXPECT_TRUE(window.shows("Stays anchored to your real companies"));
    choose("Language", "简体中文");
    EXPECT_TRUE(window.shows("桌面与功能"));

    // Written out and read back before the restart, so the choices must come from what was stored.
    settings().flush();
    settings().reload();
    restart();
    // Set directly, since openSettings() would look for its English line on a page that is now
    // Chinese.
    app.section = WorkspaceSection::settings;
    EXPECT_THAT(window.texts(), testing::IsSupersetOf({u"深色炭黑"_s, u"简体中文"_s, u"经历适度补全"_s}));
}

TEST_F(SettingsScreenTest, StoredValuesThatAreNotOnOfferMarkNoChoice)
{
    // Neither value is on offer. The theme row falls back to "System" and the language row shows
    // the bare code, yet the theme menu must not mark a choice that the user did not make.
    settings().set("quorvanta.theme", u"sepia"_s);
    settings().set("quorvanta.language", u"tlh"_s);
    EXPECT_THAT(window.texts(), testing::IsSupersetOf({u"System"_s, u"tlh"_s}));
    window.click("Theme");
    for (const auto *choice : {"System", "Light", "Dark"})
        EXPECT_FALSE(window.isSelected(choice)) << choice;
}

TEST(SettingsAccountRowTest, SaysWhoIsSignedInAndHow)
{
    WorkspaceFixture workspace;
    Workspace &app = workspace.app;
    // Each row gives the expected initial, name and, if there is one, contact line. Without a name
    // the mail address takes its place, and it goes before the phone number; a blank address
    // counts as none, so " 139 " is shown trimmed as "139 · Phone". An empty user gets the default
    // name and no contact line.
    const struct {
        User user;
        QStringList shown;
    } accounts[] = {
        {{.email = "mei@example.com", .name = "", .phoneNumber = "139"},
            {"M", "mei@example.com", "mei@example.com · Email"}},
        {{.email = "  ", .name = "林美", .phoneNumber = " 139 "}, {"林", "林美", "139 · Phone"}},
        {User(), {"Q", "Quorvanta"}},
    };
    // Or the profile that the service knows could take the place of these.
    const standin::HeldReply refresh = workspace.service.holdNext("GET /api/auth/me");
    WindowDriver page(settingsScreen(app));
    for (const auto &[user, shown] : accounts) {
        AuthSession session = *app.session.value();
        session.user = user;
        // The users in the table have no id, so each takes that of the signed-in account.
        session.user.id = *app.userID.value();
        // As the service reports it.
        await(app.api.vault->save(session));
        ASSERT_EVENTUALLY(app.user().account.value() == session.user);
        EXPECT_THAT(page.texts(), testing::IsSupersetOf(shown));
        // Three expected texts mean that there is a contact line; for the empty user, with two,
        // neither ending may appear.
        EXPECT_EQ(page.shows(" · Email") || page.shows(" · Phone"), shown.size() == 3);
    }
}

TEST_F(SettingsScreenTest, ANameChangedElsewhereShowsWhenThePageIsOpened)
{
    app.section = WorkspaceSection::jobs;
    ui::settle();
    // Sent straight to the service while another section is open, so the application has to ask
    // again to learn the name.
    service.call(service.account, "PATCH", "/api/auth/me", R"({"name": "Named on the web"})");
    openSettings();
    ASSERT_EVENTUALLY(window.shows("Named on the web"));
}

TEST_F(SettingsScreenTest, AFailedRenameKeepsTheNameForAnotherTry)
{
    service.replaceNext(renameRoute, Reply::refusal(503, "Try later."));
    rename("  Mei Lin ");
    ASSERT_EVENTUALLY(window.shows("Try later."));
    // Saved without typing again, so the sheet must still hold the name. The texts are then
    // compared whole, which also shows that the outer spaces were trimmed.
    window.click("Save");
    ASSERT_EVENTUALLY(window.shows("Profile updated.") && window.texts().contains("Mei Lin"));
    window.click("Dismiss");
    EXPECT_FALSE(window.shows("Profile updated."));
}

TEST_F(SettingsScreenTest, ANameHasOneToAHundredVisibleCharacters)
{
    // One visible character made of three emoji and two joiners, 8 UTF-16 units in all. A hundred
    // of them are 800 units and still allowed, and the space after them does not count; the limit
    // is on what the reader sees, not on the string's size.
    const QString family = u"👨‍👩‍👧"_s;
    window.click("Edit Profile");
    for (const auto &[name, canSave] :
        {std::pair{u"   "_s, false}, {family.repeated(100) + u' ', true}, {family.repeated(101), false}}) {
        window.fill(nameField, name);
        EXPECT_EQ(window.isEnabled("Save"), canSave) << name.size();
    }
}

TEST_F(SettingsScreenTest, ARenameOutlivesItsSheetAndLeavesTheNextOneOpen)
{
    const standin::HeldReply reply = service.holdNext(renameRoute);
    rename("Mei Lin");
    EXPECT_FALSE(window.isEnabled("Saving…"));
    // Closes the sheet while its save is still under way; the next sheet is opened before the
    // reply is let go.
    window.press(Qt::Key_Escape);
    window.click("Edit Profile");
    window.get(nameField);
    reply.release();
    ASSERT_EVENTUALLY(app.session.value()->user.name == "Mei Lin");
    // Can be clicked only if the late reply has not closed the second sheet.
    window.click("Cancel");
    ASSERT_EVENTUALLY(window.shows("Profile updated."));
}

TEST_F(SettingsScreenTest, ARenameOutlivesThePage)
{
    const standin::HeldReply reply = service.holdNext(renameRoute);
    rename("Mei Lin");
    app.section = WorkspaceSection::jobs;
    ui::settle();
    reply.release();
    // The page that sent the rename is gone, yet the session takes the new name.
    ASSERT_EVENTUALLY(app.session.value()->user.name == "Mei Lin");
}

TEST_F(SettingsScreenTest, SavingTheRubricIsConfirmedWhereItCanBeSeen)
{
    // Scrolls the page first, so that the confirmation has to appear in the part that is in view
    // and not merely exist somewhere on the page.
    window.wheel("Theme", 20);
    window.click("Job Scoring Rubric");
    window.click("Save");
    ASSERT_EVENTUALLY(isInSight("Job scoring rubric saved."));
}

TEST_F(SettingsScreenTest, AnOpenSheetKeepsItsEditsWhileTheWindowIsHidden)
{
    window.click("Job Scoring Rubric");
    window.fill("Dimension Name", "Salary");
    controller.mainWindow().hide();
    processPendingEvents();
    controller.mainWindow().show();
    window.click("Save");
    window.get("Job scoring rubric saved.");
    // A single load shows that the sheet was kept rather than filled anew, which would have lost
    // the edit.
    EXPECT_EQ(service.requestCount("GET /api/jobs/rubric"), 1u);
    EXPECT_THAT(service.lastRequest("PUT /api/jobs/rubric").body, testing::HasSubstr("Salary"));
}

TEST_F(SettingsScreenTest, TypingGoesOnAtTheEndOfTheName)
{
    const QString name = app.session.value()->user.name;
    window.click("Edit Profile");
    // The field is not clicked, so it must take the focus by itself. The typed text is then
    // expected after the old name, which a selected name would not allow.
    ASSERT_EVENTUALLY(window.hasFocus(nameField));
    window.type(" Jr");
    EXPECT_THAT(window.texts(), Contains(name + " Jr"));
}

TEST_F(SettingsScreenTest, SigningOutAsksFirstAndLeavesNothingForTheNextAccount)
{
    // Leaves a name and a message behind, both of which the next account must not see.
    rename("Mei Lin");
    ASSERT_EVENTUALLY(window.shows("Profile updated."));
    choose("Sign Out", "Cancel");
    EXPECT_TRUE(app.session.value());
    choose("Sign Out", "Sign Out");
    ASSERT_EVENTUALLY(isAtSignIn());

    signIn(service.signIn("other@example.com"));
    openSettings();
    EXPECT_TRUE(window.shows("other@example.com"));
    EXPECT_FALSE(window.shows("Mei Lin"));
    EXPECT_FALSE(window.shows("Profile updated."));
}

TEST_F(SettingsScreenTest, AFailedDeletionIsShownAndCanBeRetried)
{
    service.replaceNext(deleteRoute, Reply::refusal(503, "Try later."));
    // Applies to the same request as the refusal above: the refusal is held, so the disabled
    // button can be seen before the failure arrives.
    const standin::HeldReply refusal = service.holdNext(deleteRoute);
    choose("Delete Account", "Delete Forever");
    EXPECT_FALSE(window.isEnabled("Deleting…"));
    refusal.release();
    ASSERT_EVENTUALLY(isInSight("Try later."));
    EXPECT_TRUE(app.session.value());

    choose("Delete Account", "Delete Forever");
    ASSERT_EVENTUALLY(isAtSignIn());
    // One request was refused and one succeeded; a click on the disabled button would have added
    // another.
    EXPECT_EQ(service.requestCount(deleteRoute), 2u);
    EXPECT_FALSE(window.shows("expired"));
}

TEST_F(SettingsScreenTest, ConnectsTheDesktopAndNeverTheWholeHomeFolder)
{
    QFile userFolders(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/user-dirs.dirs");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFolders).path()) && userFolders.open(QIODevice::WriteOnly));
    // Names the home folder itself as the desktop. Connecting it would take in everything the user
    // has, so the folder expected below is "Desktop" inside the home folder.
    userFolders.write("XDG_DESKTOP_DIR=\"$HOME/\"\n");
    // Writes are buffered, so the file is closed before the application reads it.
    userFolders.close();

    EXPECT_TRUE(window.shows("Not Connected"));
    choose("Desktop File Access", "Connect Desktop");
    ASSERT_EVENTUALLY(app.section.value() == WorkspaceSection::library);
    EXPECT_EQ(app.localContext->folders.value().value(0).path, QDir::homePath() + "/Desktop");

    openSettings();
    EXPECT_TRUE(window.shows("1 Folder(s)"));
    window.click("Desktop File Access");
    window.get("Manage Desktop Files");
    EXPECT_FALSE(window.shows("Connect Desktop"));
}

TEST_F(SettingsScreenTest, LeadsToTheDesktopFilesAndToTheFolderWhosePermissionsCount)
{
    choose("Desktop File Access", "Open Folder Permissions");
    EXPECT_THAT(browser.revealed, testing::ElementsAre(DesktopFolderScanner::defaultDesktopURL()));
    choose("Desktop File Access", "Manage Desktop Files");
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);
    EXPECT_EQ(app.libraryDocsSubTab.value(), LibraryDocsSubTab::localContext);
}

TEST_F(SettingsScreenTest, TogglesTheTeleprompterAndOpensTheWebPages)
{
    window.click("Show");
    EXPECT_TRUE(app.panelVisible);
    window.click("Hide");
    EXPECT_FALSE(app.panelVisible);

    for (const auto *link : {"Privacy Policy", "Terms of Service", "Open Web App"})
        window.click(link);
    const QString host = configuration().webURL.toString();
    // Compares number and order as well, so each link must open one page, in the order of the
    // clicks.
    EXPECT_THAT(browser.opened, testing::ElementsAre(QUrl(host + "/privacy"), QUrl(host + "/terms"), QUrl(host)));
}

} // namespace
