#include "support/ApplicationFixture.h"
#include "support/Testing.h"

#include <gmock/gmock.h>

namespace {

using enum WorkspaceSection;
using testing::ElementsAre;

struct SidebarTest : testing::Test, ApplicationFixture {
    void setChats(const QStringList &titles)
    {
        QList<Conversation> conversations;
        for (const QString &title : titles)
            conversations.append({.id = QString::number(conversations.size()), .title = title});
        app.user().conversations.list.store.items = conversations;
    }

    QStringList listed() const { return window.texts().filter(QRegularExpression(u"^(Topic|Offer) \\d+$"_s)); }
};

TEST_F(SidebarTest, EachItemOpensItsSectionAndIsMarked)
{
    const QList<std::pair<QString, WorkspaceSection>> items{{"Target Jobs", jobs}, {"Resumes", resumes},
        {"Library", library}, {"Interview Prompt", live}, {"Mock Interview", interviews}, {"Discover", stories},
        {"Profile & Settings", settings}, {"New Chat", chat}, {"Settings (Ctrl+,)", settings}};
    for (const auto &[name, section] : items) {
        app.rightPanelExpanded = true;
        window.click(name);
        EXPECT_EQ(app.section.value(), section) << qPrintable(name);
        EXPECT_FALSE(app.rightPanelExpanded);
        EXPECT_TRUE(window.isSelected(name));
        EXPECT_EQ(window.isSelected("New Chat"), section == chat);
    }
}

TEST_F(SidebarTest, AnOpenConversationIsMarkedInPlaceOfNewChat)
{
    setChats({"Topic 0", "Topic 1"});
    app.section = jobs;
    window.click("Topic 1");
    EXPECT_EQ(app.section.value(), chat);
    EXPECT_EQ(app.activeConversationID.value(), u"1"_s);
    EXPECT_TRUE(window.isSelected("Topic 1"));
    EXPECT_FALSE(window.isSelected("New Chat"));

    window.click("Library");
    EXPECT_FALSE(window.isSelected("Topic 1"));
    window.click("New Chat");
    EXPECT_EQ(app.activeConversationID.value(), std::nullopt);
}

TEST_F(SidebarTest, ListsEightChatsUnlessSearched)
{
    EXPECT_TRUE(window.shows("No recent chats"));
    QStringList titles;
    for (int index = 0; index < 20; ++index)
        titles.append(u"Topic %1"_s.arg(index));
    setChats(titles + QStringList{"Offer 1", ""});
    EXPECT_EQ(listed(), titles.first(8));
    EXPECT_TRUE(window.texts().contains("22"));

    window.click("Search Chats");
    const QList<std::pair<QString, QStringList>> searches{
        {"  ", titles.first(8)}, {" TOPIC ", titles}, {"ffer", {"Offer 1"}}, {"New Chat", {}}};
    for (const auto &[query, found] : searches) {
        window.fill("Search chats…", query);
        EXPECT_EQ(listed(), found) << qPrintable(query);
        EXPECT_EQ(window.shows("No recent chats"), found.isEmpty());
    }
    window.click("Close Search");
    EXPECT_EQ(listed(), titles.first(8));
}

TEST_F(SidebarTest, FoldingKeepsTheSearchAndLastsOverARestart)
{
    setChats({"Topic 0", "Offer 1"});
    window.click("Search Chats");
    window.type("offer");
    window.click("Recent Chats");
    EXPECT_THAT(listed(), ElementsAre());
    window.click("Recent Chats");
    EXPECT_THAT(listed(), ElementsAre("Offer 1"));

    window.click("Recent Chats");
    restart();
    EXPECT_TRUE(window.shows("Recent Chats"));
    EXPECT_FALSE(window.shows("No recent chats"));
}

TEST_F(SidebarTest, ShowsADotWhileLive)
{
    app.section = jobs;
    EXPECT_FALSE(window.find("Live"));
    startListening();
    EXPECT_TRUE(window.find("Live"));
    app.stop(false);
    EXPECT_FALSE(window.find("Live"));
}

} // namespace
