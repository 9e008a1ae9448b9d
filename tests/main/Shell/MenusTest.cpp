/*
 * Drives the application through its menu bar, its keyboard shortcuts and its tray menu, and
 * checks that the three agree. Small helpers find actions by the title a user would read; menu bar
 * entries are then chosen with real mouse clicks and tray entries by triggering their action.
 * Outcomes are read from the properties of `app`, from the clipboard, from the tray's tooltip and
 * from the texts that `window` shows. The last test changes the language setting halfway, so from
 * there on entries are looked up by their Chinese titles.
 */
#include "Localisation/DesktopL10n.h"
#include "Shell/StatusItem.h"
#include "support/ApplicationFixture.h"
#include "support/Testing.h"

#include <QClipboard>
#include <QMenuBar>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using enum WorkspaceSection;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

QString titleOf(const QAction *action)
{
    // Qt lets an action's text carry its shortcut after a tab, so "Cut\tCtrl+X" gives "Cut"; a
    // text without a tab comes back whole.
    return action->text().section(u'\t', 0, 0);
}

QStringList titlesIn(const QWidget &menu)
{
    QStringList titles;
    for (const QAction *action : menu.actions()) {
        // Hidden entries and separators are skipped, so an exact list in a test states what a user
        // can see, in order.
        if (action->isVisible() && !action->isSeparator())
            titles.append(titleOf(action));
    }
    return titles;
}

// Returns the first action with this title, hidden ones included, unlike titlesIn(). It throws
// where nothing matches, so callers may dereference the result at once.
QAction *entry(const QWidget &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (titleOf(action) == title)
            return action;
    }
    throw std::logic_error("The menu has no " + title.toStdString());
}

struct MenusTest : testing::Test, ApplicationFixture {
    QMenuBar &bar() const { return *controller.mainWindow().findChild<QMenuBar *>(); }
    const QSystemTrayIcon &tray() const { return controller.status().trayIcon(); }

    void choose(const QString &menuTitle, const QString &title) const
    {
        QAction *heading = entry(bar(), menuTitle);
        QTest::mouseClick(&bar(), Qt::LeftButton, {}, bar().actionGeometry(heading).center());
        QMenu *menu = heading->menu();
        // The popup may appear only after the click has been handled, and the entry can be clicked
        // by its geometry only once the menu is on show.
        ASSERT_EVENTUALLY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry(*menu, title)).center());
    }
};

TEST_F(MenusTest, TheMenuBarTheKeysAndTheTrayGoToTheSamePlaces)
{
    // Two rows lead to the library section, and none leads to tools, which is the starting point
    // for each attempt.
    const QList<std::tuple<QString, QString, WorkspaceSection>> commands{{"Target Jobs", "Ctrl+Shift+2", jobs},
        {"Resumes", "Ctrl+Shift+3", resumes}, {"Library", "Ctrl+Shift+4", library},
        {"Interview Prompt", "Ctrl+Shift+5", live}, {"Mock Interview", "Ctrl+Shift+6", interviews},
        {"Story Market", "Ctrl+Shift+7", stories}, {"Desktop Files", "Ctrl+Shift+8", library},
        {"New Chat", "Ctrl+N", chat}};
    for (const auto &[title, keys, section] : commands) {
        SCOPED_TRACE(qPrintable(title));
        // Going back to tools before each of the three ways makes a command that does nothing
        // fail, instead of passing on the section left by the one before.
        app.section = tools;
        app.rightPanelExpanded = true;
        choose("Go", title);
        EXPECT_EQ(app.section.value(), section);
        EXPECT_FALSE(app.rightPanelExpanded);

        app.section = tools;
        window.press(keys);
        EXPECT_EQ(app.section.value(), section);

        app.section = tools;
        entry(*tray().contextMenu(), title)->trigger();
        EXPECT_EQ(app.section.value(), section);
    }
    // The section cannot tell "Library" from "Desktop Files", but the sub-tab can: the later of
    // the two rows has set it, and "New Chat" after it leaves it alone.
    EXPECT_EQ(app.libraryDocsSubTab.value(), LibraryDocsSubTab::localContext);

    choose("Quorvanta", "Settings…");
    EXPECT_EQ(app.section.value(), settings);
    choose("Go", "Toggle Sidebar");
    EXPECT_TRUE(app.sidebarCollapsed);
    choose("Quorvanta", "About Quorvanta");
    EXPECT_TRUE(window.shows("Version"));
}

TEST_F(MenusTest, CareerToolsOpenFromTheGoMenuAndItsKeysAlone)
{
    EXPECT_THAT(titlesIn(*entry(bar(), "Go")->menu()),
        ElementsAre("New Chat", "Toggle Sidebar", "Target Jobs", "Resumes", "Library", "Interview Prompt",
            "Mock Interview", "Story Market", "Desktop Files", "Career Tools"));
    choose("Go", "Career Tools");
    EXPECT_EQ(app.section.value(), tools);
    window.get("Goal & Plan");

    app.section = chat;
    window.press(QKeySequence(u"Ctrl+Shift+9"_s));
    EXPECT_EQ(app.section.value(), tools);
    // The tray is the one place that leaves this entry out.
    EXPECT_THAT(titlesIn(*tray().contextMenu()), Not(Contains("Career Tools")));
}

TEST_F(MenusTest, SignedOutACommandOnlyBringsTheWindowBack)
{
    app.logout();
    choose("Window", "Close Window");
    EXPECT_FALSE(controller.mainWindow().isVisible());
    entry(*tray().contextMenu(), "Library")->trigger();
    EXPECT_TRUE(controller.mainWindow().isVisible());
    // "Library" would have changed the section for a signed-in user; here it stays at chat and
    // only the window returns.
    EXPECT_EQ(app.section.value(), chat);
}

TEST_F(MenusTest, EditCommandsReachTheFocusedField)
{
    window.click("Search Chats");
    window.type("offer");
    choose("Edit", "Select All");
    choose("Edit", "Cut");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "offer");
    choose("Edit", "Paste");
    // Pasting twice makes "offeroffer", a text the clipboard has not held yet, so the later Copy
    // proves that Redo restored the field.
    choose("Edit", "Paste");
    EXPECT_THAT(window.texts(), Contains("offeroffer"));
    choose("Edit", "Undo");
    EXPECT_THAT(window.texts(), Not(Contains("offeroffer")));
    choose("Edit", "Redo");
    choose("Edit", "Select All");
    choose("Edit", "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "offeroffer");
}

TEST_F(MenusTest, TheTrayFollowsTheLiveSessionAndAllFollowTheLanguage)
{
    EXPECT_THAT(titlesIn(*tray().contextMenu()), Not(Contains("Stop Live Transcription")));
    app.start();
    EXPECT_EQ(tray().toolTip(), "Quorvanta Connecting");
    // The test calls the audio callback itself, which moves the session from connecting to live.
    audio->options.ready();
    EXPECT_EQ(tray().toolTip(), "Quorvanta Live");

    DesktopL10n::setting() = u"zh"_s;
    EXPECT_EQ(tray().toolTip(), "Quorvanta 转写中");
    EXPECT_THAT(titlesIn(bar()), ElementsAre("Quorvanta", "编辑", "前往", "窗口"));
    EXPECT_THAT(titlesIn(*entry(bar(), "编辑")->menu()), Contains("撤销"));
    EXPECT_THAT(titlesIn(*tray().contextMenu()), Contains("停止转写"));

    // Hiding first lets the later check show that stopping from the tray brings the window back.
    controller.hide();
    EXPECT_FALSE(app.panelVisible);
    entry(*tray().contextMenu(), "停止转写")->trigger();
    EXPECT_FALSE(app.streaming);
    EXPECT_TRUE(controller.mainWindow().isVisible());
    EXPECT_EQ(tray().toolTip(), "Quorvanta");
}

} // namespace
