#include "ChatFixture.h"

#include "Screens/Chat/Greeting.h"

using standin::Reply;

namespace {

struct ChatModelTest : testing::Test, ChatFixture {};

} // namespace

TEST_F(ChatModelTest, OnlyTheConversationPickedLastIsShown)
{
    const QString first = addConversation("First"), second = addConversation("Second");
    // The reply for the first conversation is held back, so the second is picked while that load
    // is still under way.
    const auto slow = service.holdNext(messagesRoute);
    app.selectConversation(first);
    ASSERT_EVENTUALLY(slow.reached());
    EXPECT_TRUE(chat.conversation.loadingMessages);

    openConversation(second);
    ASSERT_EVENTUALLY(slow.abandoned());
    EXPECT_EQ(messages().first().content, "Second");
    EXPECT_EQ(chat.conversation.currentTitle(), "Second");

    // Picking the conversation that is already shown loads nothing: the two requests are one for
    // each conversation.
    openConversation(second);
    EXPECT_EQ(service.requestCount(messagesRoute), 2);
}

TEST_F(ChatModelTest, AFailedLoadLeavesNothingOfTheConversationBeforeAndCanBeRepeated)
{
    const QString first = addConversation("First"), second = addConversation("Second");
    openConversation(first);
    service.replaceNext(messagesRoute, Reply::refusal(500, "Try later."));
    openConversation(second);
    EXPECT_EQ(chat.notices.errorMessage.value(), "Try later.");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(chat.turns.canRegenerateLatestAssistant());

    // After a failed load the same id must load again, unlike one that loaded well. The two
    // messages are the question and its answer.
    openConversation(second);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().first().content, "Second");
    EXPECT_EQ(chat.notices.errorMessage.value(), "");
}

TEST_F(ChatModelTest, ANewChatDropsAttachmentsAndBannersButKeepsTheDraftAndTheChoices)
{
    openConversation(addConversation("First"));
    // Thirteen files put up an info message where twelve do not, so there is a banner for the new
    // chat to clear.
    app.openChatWithDesktopContext("Notes", sampleFiles(13), "Typed");
    chat.context.selectedSkillID = "resume";
    chat.notices.errorMessage = verbatim("Failed");

    app.startNewChat();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(chat.conversation.currentTitle(), "New Chat");
    EXPECT_FALSE(chat.attachments.hasSendable());
    EXPECT_EQ(chat.notices.errorMessage.value()() + chat.notices.infoMessage.value()(), "");
    EXPECT_EQ(chat.draft.value(), "Typed");
    EXPECT_EQ(chat.context.selectedSkillID.value(), "resume");
}

TEST_F(ChatModelTest, SeededFilesReplaceTheAttachedOnesAndTheirOriginals)
{
    chat.draft = "Typed";
    chat.attachments.attachedLocalURLs = QStringList{"/home/me/private.pdf"};
    // The key is also the relative path of the first sample file. Were the entry to survive, the
    // seeded notes/1.md would be tied to the private original.
    chat.attachments.attachedFileURLByRelPath = QMap<QString, QString>{{"notes/1.md", "/home/me/private.pdf"}};

    // Twelve files fit without a notice, and an empty prompt leaves the typed draft alone.
    app.openChatWithDesktopContext("", sampleFiles(12), "");
    EXPECT_EQ(chat.attachments.attachedDesktopFiles.value(), sampleFiles(12));
    EXPECT_THAT(chat.attachments.attachedLocalURLs.value(), testing::IsEmpty());
    EXPECT_TRUE(chat.attachments.attachedFileURLByRelPath.value().isEmpty());
    EXPECT_EQ(chat.attachments.sourceName(), "Desktop Files");
    EXPECT_EQ(chat.draft.value(), "Typed");
    EXPECT_EQ(chat.notices.infoMessage.value(), "");

    app.openChatWithDesktopContext("Notes", sampleFiles(13), "Sum up");
    EXPECT_EQ(chat.draft.value(), "Sum up");
    EXPECT_TRUE(chat.notices.infoMessage.value()().contains("(13 attached)"));
    // The seed is used up once the chat has taken it, so it cannot be attached a second time.
    EXPECT_TRUE(app.chatSeedDesktopFiles.value().isEmpty());
}

TEST(ChatModel, TakesOverWhatWasAskedOfItBeforeItExisted)
{
    // ChatFixture would build its ChatModel at once. Here the conversation, job and prompt have to
    // be set in the workspace before the model is made.
    WorkspaceFixture workspace({.service = {.sampleData = true}});
    Workspace &app = workspace.app;
    const Choices::Job job = app.options.value().jobs.first();
    app.selectConversation(app.user().conversations.items.value().first().id);
    app.openChat(job.id, "Rate my chances");

    const ChatModel chat(app);
    EXPECT_EQ(chat.draft.value(), "Rate my chances");
    EXPECT_EQ(app.chatTargetJobID.value(), std::nullopt);
    ASSERT_EVENTUALLY(chat.context.selectedJobLabel() == job.label() && !chat.conversation.messages.value().isEmpty());
}

TEST_F(ChatModelTest, AStoredModelThatIsNotOnOfferStaysChosenButCountsAsAuto)
{
    chat.models.selectedModelID = "retired";
    service.replaceNext("GET /api/chat/models", Reply::json(R"({"models": []})"));
    // A second ModelChoice gets the id from what the first one stored, and an empty catalogue
    // leaves it with the Auto entry alone.
    ModelChoice later;
    await(later.loadCatalog(&app.api));
    EXPECT_EQ(later.modelCatalog.value().models, QList{DesktopChatModel::autoFallback()});
    EXPECT_EQ(later.selectedModelID.value(), "retired");
    EXPECT_EQ(chat.models.selectedModel().id, "auto");

    // Clearing the choice stores "auto", not an empty id.
    chat.models.selectedModelID = "";
    EXPECT_EQ(settings().value("quorvanta.chat.selectedModelID").string(), u"auto"_s);
}

TEST_F(ChatModelTest, ADismissedTabIsLinkedAgainByReopeningThePanel)
{
    app.toggleRightPanel();
    EXPECT_FALSE(chat.context.activeLinkedRightTab()) << "A blank tab";
    app.openArtifact(RightArtifactKind::resume("r1"), "CV", "doc.text");
    ASSERT_TRUE(chat.context.activeLinkedRightTab());
    // The dismissal is kept by the tab's id. Closing the panel does not lift it, but opening it
    // again does.
    chat.context.dismissedRightTabID = chat.context.activeLinkedRightTab()->id;
    EXPECT_FALSE(chat.context.activeLinkedRightTab());

    app.toggleRightPanel();
    EXPECT_FALSE(chat.context.activeLinkedRightTab());
    app.toggleRightPanel();
    EXPECT_TRUE(chat.context.activeLinkedRightTab());
}

TEST_F(ChatModelTest, RenamingKeepsTheIdOneSegmentAndShowsTheTitleThatTheServiceStored)
{
    // The slash and the space must be escaped in the request's path, or the id would be split into
    // two segments.
    app.user().conversations.list.store.items = QList<Conversation>{{.id = "a/b c", .title = "Old"}};
    openConversation("a/b c");
    service.forgetRequests();
    service.replaceNext({}, Reply::json(R"({"id": "a/b c", "title": "Short"})"));

    chat.notices.errorMessage = verbatim("The last answer was cut off.");
    chat.rename.renameDraft = "  Shortened\n";
    chat.rename.submitRenameConversation();
    // The second call comes while the first rename is under way and must not send another request.
    chat.rename.submitRenameConversation();
    ASSERT_EVENTUALLY(!chat.rename.renamingConversation);
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.lastRequest().target, "/api/chat/conversations/a%2Fb%20c");
    EXPECT_EQ(service.lastRequest().body, R"({"title":"Shortened"})");
    EXPECT_EQ(chat.conversation.currentTitle(), "Short");
    // The rename's success says nothing of that error.
    EXPECT_EQ(chat.notices.errorMessage.value(), "The last answer was cut off.");
}

TEST(ChatGreeting, FollowsTheHourAsEachLanguageDividesTheDay)
{
    // The languages change at different hours: 11 is already noon in Chinese but still morning in
    // English, and 23 is late night in one and evening in the other.
    const std::tuple<int, QString, QString> cases[]{{4, "夜深了", "Good evening"}, {5, "早上好", "Good morning"},
        {11, "中午好", "Good morning"}, {12, "中午好", "Good afternoon"}, {13, "下午好", "Good afternoon"},
        {18, "晚上好", "Good evening"}, {23, "夜深了", "Good evening"}};
    for (const auto &[hour, chinese, english] : cases) {
        interfaceLanguage() = "zh";
        EXPECT_EQ(timeGreeting(hour, " Lin "), chinese + "，Lin");
        interfaceLanguage() = "en";
        EXPECT_EQ(timeGreeting(hour, " Lin "), english + ", Lin");
    }
    // A name of nothing but white space counts as none, and the question takes the place of the
    // greeting.
    EXPECT_EQ(timeGreeting(9, " \n"), "What are we preparing today?");
}
