#include "support/WorkspaceFixture.h"

namespace {

struct NavigationTest : testing::Test, WorkspaceFixture {
    QStringList tabTitles() const
    {
        QStringList titles;
        for (const RightArtifactTab &tab : app.rightTabs.value())
            titles.append(tab.title());
        return titles;
    }
};

const Choices offered{
    .resumes = {{"r1", "General"}, {"r2", "Tailored"}},
    .jobs = {{.id = "j1", .applicationResumeId = "r2"}, {.id = "j2", .applicationResumeId = "deleted"}},
};

} // namespace

TEST_F(NavigationTest, TheSidebarMapsThreeEntriesElsewhere)
{
    app.selectConversation("c1");
    app.rightPanelExpanded = true;
    app.openSectionFromSidebar(WorkspaceSection::tools);
    EXPECT_EQ(app.section.value(), WorkspaceSection::jobs);
    EXPECT_FALSE(app.rightPanelExpanded);

    app.openSectionFromSidebar(WorkspaceSection::prep);
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);
    EXPECT_EQ(app.libraryTab.value(), LibraryTab::cards);

    const QString nonce = app.newChatNonce;
    app.openSectionFromSidebar(WorkspaceSection::chat);
    EXPECT_EQ(app.activeConversationID.value(), std::nullopt);
    EXPECT_NE(app.newChatNonce.value(), nonce);
}

TEST_F(NavigationTest, ARequestIsCompleteWhenItsNonceChangesAndCanBeRepeated)
{
    QStringList seen;
    const Subscription chat = observe(app.chatSeedNonce, [&] {
        seen.append(u"%1|%2|%3"_s.arg(
            app.chatTargetJobID.value().value_or("-"), app.chatSeedPrompt.value(), app.chatSeedDesktopSource.value()));
    });
    app.openChatWithDesktopContext("Desktop", {{}}, "Sum up");
    app.openChat("j1", "Prepare me");
    app.openChat("j1", "Prepare me");
    EXPECT_EQ(seen, (QStringList{"-|Sum up|Desktop", "j1|Prepare me|", "j1|Prepare me|"}));
    EXPECT_TRUE(app.chatSeedDesktopFiles.value().isEmpty());
}

TEST_F(NavigationTest, TheLiveScreenOpensWithTheResumeThatFitsBest)
{
    struct Case {
        std::optional<QString> job, resume;
        QString chosenJob, chosenResume;
    };
    const Case cases[] = {
        {"j1", "", "j1", "r2"},
        {std::nullopt, std::nullopt, "j1", "r2"},
        {"j1", "r1", "j1", "r1"},
        {"j2", std::nullopt, "j2", "r1"},
        {"unknown", std::nullopt, "unknown", "r1"},
    };
    app.options = offered;
    for (const Case &each : cases) {
        app.openLiveInterview(each.job, each.resume);
        EXPECT_EQ(app.job.value(), each.chosenJob);
        EXPECT_EQ(app.resume.value(), each.chosenResume);
    }
}

TEST_F(NavigationTest, OnlyTheNewestOptionsCountAndStaleChoicesAreDropped)
{
    const std::string route = "/api/interviews/live/options";
    app.options = offered;
    app.chooseJob("j1");
    service.replaceNext(route, standin::Reply::refusal(500, "Too late"));
    const auto older = service.holdNext(route);
    Running olderLoad(app.refresh());
    ASSERT_EVENTUALLY(older.reached());

    service.replaceNext(route, standin::Reply::json(R"({"resumes": [{"id": "r3", "title": "New"}], "jobs": []})"));
    await(app.refresh());
    EXPECT_FALSE(app.working);
    older.release();
    olderLoad.result();
    EXPECT_EQ(app.error.value(), "");
    EXPECT_EQ(app.job.value(), "");
    EXPECT_EQ(app.resume.value(), "r3");

    service.replaceNext(route, standin::Reply::refusal(500, "Down"));
    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(!app.working);
    EXPECT_EQ(app.error.value(), "Down");
    EXPECT_EQ(app.resume.value(), "r3");
}

TEST_F(NavigationTest, TheAnswerStyleAndTheRecordSwitchOutlastTheRun)
{
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::strict);
    EXPECT_TRUE(app.recordAudio);
    app.answerStyle = LiveAnswerStyle::guided;
    app.recordAudio = false;
    restart();
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::guided);
    EXPECT_FALSE(app.recordAudio);
    EXPECT_EQ(settings().value("quorvanta.live.answerStyle").string(), "guided");
}

TEST_F(NavigationTest, AnArtifactTakesItsOwnTabOrTheSelectedBlankOne)
{
    const QString blankID = app.activeRightTab()->id;
    app.section = WorkspaceSection::jobs;
    app.openDocumentArtifact(DesktopDocumentSource::localFile("/home/me/offer.pdf"));
    EXPECT_EQ(app.activeRightTab()->id, blankID);
    EXPECT_EQ(app.activeRightTab()->symbol, "doc.richtext");
    EXPECT_EQ(app.section.value(), WorkspaceSection::chat);
    EXPECT_TRUE(app.rightPanelOpen && !app.rightPanelExpanded);

    app.openArtifact(RightArtifactKind::resume("r1"), "CV", "doc.text", true);
    app.addNewRightTab();
    app.addNewRightTab();
    app.openArtifact(RightArtifactKind::resume("r1"), "CV, renamed", "doc.text");
    EXPECT_EQ(tabTitles(), (QStringList{"offer.pdf", "CV, renamed", "New Tab", "New Tab"}));
    EXPECT_EQ(app.activeRightTab()->title, "CV, renamed");
    EXPECT_TRUE(app.rightPanelExpanded);
}

TEST_F(NavigationTest, ClosingATabSelectsItsNeighbourAndTheLastClosesThePanel)
{
    QMap<QString, QString> ids;
    for (const QString name : {"A", "B", "C", "D"}) {
        app.openArtifact(RightArtifactKind::knowledgeDoc(name), name, "doc.text", true);
        ids[name] = app.activeRightTab()->id;
    }
    app.activeRightTabID = ids["B"];
    for (const auto &[closed, selected] :
        {std::pair{"nothing", "B"}, {"B", "C"}, {"A", "C"}, {"C", "D"}, {"D", "New Tab"}}) {
        EXPECT_TRUE(app.rightPanelOpen);
        app.closeRightTab(ids[closed]);
        EXPECT_EQ(app.activeRightTab()->title, selected);
    }
    EXPECT_FALSE(app.rightPanelOpen || app.rightPanelExpanded);
    EXPECT_EQ(app.activeRightTabID.value(), app.rightTabs.value().first().id);
}
