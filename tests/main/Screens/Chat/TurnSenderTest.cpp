#include "ChatFixture.h"

#include "Services/LocalContext/LocalContextManager.h"
#include "support/ScratchFolder.h"

#include <algorithm>

using standin::event;
using standin::Reply;

namespace {

const std::string memoryRoute = "GET /api/career-memory";
const std::string resultRoute = "POST /api/chat/workspace-result";
// A QImage, unlike a QPixmap, may be created before the application object exists, which is the
// case for a global.
const PendingChatImage photo{"1", {"/api/chat/images/1", "image/jpeg"}, QImage(4, 4, QImage::Format_RGB32)};
const ChatResumeAttachment resumeFile{.id = "attachment", .name = "cv.pdf"};

struct TurnSenderTest : testing::Test, ChatFixture {
    ScratchFolder disk;

    // Picks the first model that fits, leaving out "auto", which is no particular model. ASSERT_NE
    // returns from this helper alone, so the test goes on with the old selection if none fits.
    void chooseModel(const std::function<bool(const DesktopChatModel &)> &fits)
    {
        const QList<DesktopChatModel> offered = chat.models.modelCatalog.value().models;
        const auto model =
            std::ranges::find_if(offered, [&](const auto &one) { return one.id != "auto" && fits(one); });
        ASSERT_NE(model, offered.end());
        chat.models.selectedModelID = model->id;
    }

    // Fills images, resume, source name, files and local paths, so that a test can tell which of
    // them survive a turn.
    void attachOneOfEach()
    {
        chat.attachments.restore({{photo}, resumeFile, "Notes", sampleFiles(1), {"/notes/1.md"}, {}});
    }

    // Replaces the whole list instead of adding to it: a later call with a higher count keeps the
    // lower ids and adds new ones.
    void authoriseFolders(int count)
    {
        QList<AuthorizedFolder> folders;
        for (int number = 1; number <= count; ++number) {
            const QString id = QString::number(number);
            disk.write(id + "/plan.md", "Plan " + id.toUtf8());
            folders.append({.id = id, .name = "Folder " + id, .path = disk.path(id), .fileCount = 1});
        }
        app.localContext->folders = folders;
    }

    /// Has the service ask for the plan in a folder, and gives what it gets back.
    WorkspaceResultSubmission readPlan(const standin::HeldReply &reply, const std::string &rootID)
    {
        // Counted before the request goes out, so that the wait ends with the new result and not
        // with one from an earlier call.
        const size_t before = service.requestCount(resultRoute);
        reply.send(event("workspace_tool_request",
            R"({"run_id": "r", "step_id": "s", "action": "read_file", "path": "plan.md", "root_id": ")" + rootID
                + "\"}"));
        EXPECT_TRUE(waitUntil([&] { return service.requestCount(resultRoute) > before; }));
        return json::decode<WorkspaceResultSubmission>(service.lastRequest(resultRoute).body);
    }
};

} // namespace

TEST_F(TurnSenderTest, TheFirstTurnCreatesAConversationWithoutReloadingIt)
{
    startAsking("  Why us?\n");
    // The question and its still empty answer are both in the transcript at once, before the
    // service has replied.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(chat.draft.value(), "");

    const ChatTurn sent = answeredTurn();
    // Compares the whole turn, so a choice or attachment that slipped in unasked would fail too.
    EXPECT_EQ(
        sent, (ChatTurn{.conversationId = *app.activeConversationID.value(), .message = "Why us?", .modelId = "auto"}));
    EXPECT_FALSE(answer().content.isEmpty() || answer().interrupted);
    ASSERT_EVENTUALLY(chat.conversation.currentTitle() == "Why us?");

    EXPECT_EQ(ask("And why you?").conversationId, sent.conversationId);
    // The messages are already on screen, and a reload of the new conversation could replace them
    // while the answer streams.
    EXPECT_EQ(service.requestCount(messagesRoute), 0);
}

TEST_F(TurnSenderTest, TheRequestCarriesTheChoicesAndTheAttachments)
{
    // The turn below carries a photo and an effort, so the model has to support both.
    chooseModel([](const auto &model) { return model.hasVision && !model.reasoningEfforts.isEmpty(); });
    const DesktopChatModel model = chat.models.selectedModel();
    chat.models.setCurrentEffort(model.reasoningEfforts.last());
    chat.context.selectedJobID = "job";
    chat.context.selectedSkillID = "resume";
    // No resume is chosen, so the one that is open beside the chat is sent. Further down, a chosen
    // one takes its place.
    app.openArtifact(RightArtifactKind::resume("linked"), "CV", "doc.text");
    // One file and one character too many: 12 files go out, each cut to 30,000 characters. The
    // emoji takes two UTF-16 units, so a cut by units would keep only half as many.
    chat.attachments.restore({{photo}, resumeFile, "Notes", sampleFiles(13, u"👍"_s.repeated(30'001))});

    const ChatTurn sent = ask("");
    // With nothing typed, the message is made up from the attachments. The files decide it here,
    // although a photo and a resume are attached as well.
    EXPECT_EQ(sent.message, "Please read and organize the 12 local files I attached.");
    EXPECT_EQ(sent.modelId, model.id);
    EXPECT_EQ(sent.reasoningEffort, model.reasoningEfforts.last());
    EXPECT_EQ(sent.jobId, u"job"_s);
    EXPECT_EQ(sent.skill, u"resume"_s);
    EXPECT_EQ(sent.resumeId, u"linked"_s);
    EXPECT_EQ(sent.documentContext, (ChatDocumentContextPayload{"resume", "linked"}));
    EXPECT_EQ(sent.images, QList{photo.attachment});
    EXPECT_EQ(sent.resumeAttachmentId, resumeFile.id);
    ASSERT_TRUE(sent.desktopContext);
    EXPECT_EQ(sent.desktopContext->sourceName, "Notes");
    ASSERT_EQ(sent.desktopContext->files.size(), 12);
    EXPECT_TRUE(sent.desktopContext->files.last().content == u"👍"_s.repeated(30'000));
    EXPECT_FALSE(chat.attachments.hasSendable());

    chat.context.selectedResumeID = "chosen";
    // An effort that the model does not offer is left out of the request.
    chat.models.setCurrentEffort("unheard of");
    chat.attachments.attachedImages = QList{photo};
    const ChatTurn second = ask(" ");
    EXPECT_EQ(second.message, "Please read these images and extract the key details.");
    EXPECT_EQ(second.resumeId, u"chosen"_s);
    EXPECT_EQ(second.reasoningEffort, std::nullopt);

    chat.attachments.pendingResumeAttachment = resumeFile;
    EXPECT_TRUE(ask("").message.contains("resume"));
}

TEST_F(TurnSenderTest, NothingIsSentWhileTheComposerIsNotReady)
{
    // Blank text without attachments sends nothing.
    startAsking(" \n");
    chat.attachments.attachedImages = QList{photo};
    // The photo is attached before a model without vision is chosen, so the conflict shows only on
    // sending. The text and the photo must both stay.
    chooseModel([](const auto &model) { return !model.hasVision; });
    startAsking("Look");

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(chat.notices.errorMessage.value()().startsWith("Selected model does not support images."));
    EXPECT_EQ(chat.draft.value(), "Look");
    EXPECT_TRUE(chat.attachments.hasSendable());
}

TEST_F(TurnSenderTest, TheTabBesideTheChatGoesAlongAsAFile)
{
    using Kind = RightArtifactKind;
    using Source = DesktopDocumentSource;
    // Builds the context for a single file, whose name serves as its path too.
    const auto file = [](const QString &source, const QString &name, const QString &type, const QString &content) {
        return std::optional(DesktopChatContextPayload{source, {{name, name, type, content}}});
    };
    // The two replies are used up in order by the first two cases: one memory that can be read and
    // one that cannot.
    service.replaceNext(memoryRoute, Reply::json(R"({"markdown": " # Me ", "version": 1, "sections": []})"));
    service.replaceNext(memoryRoute, Reply::refusal(500, "Down"));
    // Text is trimmed, and cut at 28,000 characters. A name without a suffix counts as txt. An
    // uploaded file is only pointed to by its id, and a source that cannot be read adds nothing.
    const std::pair<Kind, std::optional<DesktopChatContextPayload>> cases[]{
        {Kind::careerMemory(), file("Active Preview: Career Memory", "career-memory.md", "md", "# Me")},
        {Kind::careerMemory(), {}},
        {Kind::document(Source::localFile(disk.write("NOTES", " Hello\n"))),
            file("Active Preview Local File", "NOTES", "txt", "Hello")},
        {Kind::document(Source::localFile(disk.path("gone.md"))), {}},
        {Kind::document(Source::markdown("Plan", QString(28'001, u'x'))),
            file("Active Preview Document", "Plan.md", "md", QString(28'000, u'x'))},
        {Kind::uploadedFile("d1"),
            file("Active Preview Uploaded File", "Tab", "txt",
                "User is currently viewing uploaded document id=d1 title=Tab. "
                "Use get_document(document_id=\"d1\") to inspect its full content.")},
        {Kind::knowledgeDoc("k1"), {}},
    };
    for (const auto &[kind, context] : cases) {
        app.openArtifact(kind, "Tab", "doc.text");
        EXPECT_EQ(ask("Read this").desktopContext, context) << int(kind.type);
        // The question still goes out when the tab cannot be read, and the user sees no error
        // about it.
        EXPECT_EQ(chat.notices.errorMessage.value(), "");
    }
    // The last case, a knowledge document, sends no file but travels as a reference in a field of
    // its own.
    EXPECT_EQ(answeredTurn().documentContext, (ChatDocumentContextPayload{"knowledge", "k1"}));
}

TEST_F(TurnSenderTest, ATurnThatIsStillWaitingNeverReachesTheConversationPickedMeanwhile)
{
    const QString other = addConversation("Other");
    app.openArtifact(RightArtifactKind::careerMemory(), "Memory", "doc.text");
    // Stops the turn at two waits that come before it is posted: reading the memory tab, then
    // creating the conversation.
    for (const std::string &awaited : {memoryRoute, creationRoute}) {
        app.startNewChat();
        const auto wait = service.holdNext(awaited);
        startAsking("For a new chat");
        ASSERT_EVENTUALLY(wait.reached());

        openConversation(other);
        // Leaving must drop the pending request. If it went on, the question could end up in the
        // conversation that is now open.
        ASSERT_EVENTUALLY(wait.abandoned());
        EXPECT_EQ(app.activeConversationID.value(), other);
        EXPECT_EQ(messages().size(), 2);
        // Counted over both rounds, so neither question was ever posted.
        EXPECT_EQ(service.requestCount(turnRoute), 0);
    }
}

TEST_F(TurnSenderTest, EveryWayOutOfAnAnswerClosesItsStream)
{
    const QString other = addConversation("Other");
    // Logging out has to come last, since the other rounds need the account.
    const std::function<void()> waysOut[]{[&] { chat.turns.stopStreaming(); }, [&] { app.selectConversation(other); },
        [&] { app.startNewChat(); }, [&] { app.logout(); }};
    for (const auto &leave : waysOut) {
        // The round before may have opened another conversation, whose messages must be loaded
        // before the next question.
        ASSERT_EVENTUALLY(!chat.conversation.loadingMessages);
        const auto reply = holdAnswer();
        startAsking("Go on");
        ASSERT_EVENTUALLY(reply.reached());
        leave();
        EXPECT_FALSE(chat.turns.streaming);
        // The service sees the connection closed, which shows that the stream was ended and not
        // merely ignored.
        ASSERT_EVENTUALLY(reply.abandoned());
        // Both must be empty: leaving on purpose neither returns the question to the draft nor
        // counts as an error.
        EXPECT_EQ(chat.draft.value() + chat.notices.errorMessage.value()(), "");
    }
}

TEST_F(TurnSenderTest, ATurnThatFailsWithoutAnAnswerGivesTheComposerItsContentBack)
{
    // The turn fails at three depths: before a conversation exists, when the message is refused,
    // and by an error event inside a stream that had opened.
    const std::pair<std::string, Reply> failures[]{
        {creationRoute, Reply::refusal(500, "Refused")},
        {turnRoute, Reply::refusal(429, "Refused")},
        {turnRoute, Reply::events(event("error", R"("Refused")"))},
    };
    // Attached once for all rounds, so each round also depends on the one before having given
    // everything back.
    attachOneOfEach();
    for (const auto &[route, reply] : failures) {
        service.replaceNext(route, reply);
        startAsking(" Typed ");
        ASSERT_EVENTUALLY(!chat.turns.streaming);
        EXPECT_EQ(chat.notices.errorMessage.value(), "Refused");
        EXPECT_TRUE(answer().interrupted);
        // The draft returns as it was typed, with its spaces, not as the trimmed message that was
        // sent.
        EXPECT_EQ(chat.draft.value(), " Typed ");
        const ChatAttachments::Snapshot attached = chat.attachments.snapshot();
        EXPECT_TRUE(attached.images == QList{photo} && attached.resume == resumeFile);
        EXPECT_TRUE(attached.files == sampleFiles(1) && attached.localURLs.size() == 1 && attached.source == "Notes");
    }

    // Sends the content that the last round gave back, then puts newer content in the composer
    // before the failure arrives. The newer text and files stay, and only the photo returns, as
    // nothing has taken its place.
    service.replaceNext(turnRoute, Reply::refusal(500, "Refused"));
    chat.turns.send();
    app.openChatWithDesktopContext("Newer", sampleFiles(2), "Newer");
    answeredTurn();
    EXPECT_EQ(chat.draft.value(), "Newer");
    EXPECT_EQ(chat.attachments.attachedDesktopFiles.value(), sampleFiles(2));
    EXPECT_EQ(chat.attachments.attachedImages.value().size(), 1);
}

TEST_F(TurnSenderTest, ABrokenAnswerKeepsWhatCameAndNoToolRunsOn)
{
    // A tool that starts and never reports a result, followed by part of an answer.
    const std::string start = event("tool_start", R"({"id": "t"})") + content("Half");
    service.replaceNext(turnRoute, Reply::events(start));
    ask("Typed");
    EXPECT_EQ(answer().content, "Half");
    EXPECT_TRUE(answer().interrupted);
    EXPECT_EQ(answer().tools["t"].status, ToolStatus::interrupted);
    EXPECT_NE(chat.notices.errorMessage.value(), "");
    // Part of an answer came, so the question stays in the transcript and is not put back in the
    // draft.
    EXPECT_EQ(chat.draft.value(), "");

    // The same events, but this time the answer is brought to its proper end. The message counts
    // as complete, yet the tool without a result is still marked as interrupted.
    scriptAnswer(start);
    ask("Again");
    EXPECT_FALSE(answer().interrupted);
    EXPECT_EQ(answer().tools["t"].status, ToolStatus::interrupted);
    EXPECT_EQ(chat.notices.errorMessage.value(), "");
}

TEST_F(TurnSenderTest, RegeneratingAsksTheLastAnsweredQuestionAndLeavesTheComposerAlone)
{
    using Transcript = QList<DesktopChatMessage>;
    // The only answer belongs to a blank question, which leaves nothing to ask again.
    chat.conversation.messages = Transcript{{"1", "user", " "}, {"2", "assistant", "A picture"}};
    EXPECT_FALSE(chat.turns.canRegenerateLatestAssistant());

    // The last question has no answer and the one before it is blank, so the search goes back to
    // the first. The roles "candidate" and "interviewer" count like user and assistant.
    chat.conversation.messages = Transcript{{"1", "candidate", " Answered "}, {"2", "assistant", "One"},
        {"3", "user", ""}, {"4", "interviewer", "Two"}, {"5", "user", "Unanswered"}};
    chat.draft = "Typed";
    attachOneOfEach();
    chat.turns.regenerateLatestAssistant();
    // The second call comes while the first is still running and must do nothing: five messages
    // become seven, not nine.
    chat.turns.regenerateLatestAssistant();
    const ChatTurn sent = answeredTurn();
    EXPECT_EQ(sent, (ChatTurn{.conversationId = sent.conversationId, .message = "Answered", .modelId = "auto"}));
    EXPECT_EQ(messages().size(), 7);
    EXPECT_EQ(chat.draft.value(), "Typed");
    EXPECT_TRUE(chat.attachments.hasSendable());
}

TEST_F(TurnSenderTest, OnlyAToolThatChangesDataReloadsTheLibraryAndTheJobs)
{
    const qint64 revision = app.libraryRevision;
    // Neither the start of create_job nor a result named Create_job may move the revision.
    scriptAnswer(event("tool_start", R"({"name": "create_job"})") + event("tool_result", R"({"name": "Create_job"})"));
    ask("Look");
    EXPECT_EQ(app.libraryRevision.value(), revision);

    // Added behind the app's back, so the jobs can only appear if the app loads its lists again.
    service.addSampleData(service.account);
    // No start was announced for this id, yet the result alone is enough to trigger the reload.
    scriptAnswer(event("tool_result", R"({"id": "unknown", "name": "create_job"})"));
    ask("Add it");
    EXPECT_EQ(app.libraryRevision.value(), revision + 1);
    ASSERT_EVENTUALLY(!app.user().jobs.items.value().isEmpty() && !app.options.value().jobs.isEmpty());
}

TEST_F(TurnSenderTest, TheServiceReadsAFolderOnlyIfItWasAuthorisedThenAndStillIs)
{
    // One folder more than a turn lists. Folder 11 is missing from the request but was authorised
    // when the turn began, so it can still be read below.
    authoriseFolders(11);
    const auto reply = holdAnswer();
    startAsking("What are my plans?");
    ASSERT_EVENTUALLY(reply.reached());
    const auto sent = json::decode<ChatTurn>(service.lastRequest(turnRoute).body);
    ASSERT_TRUE(sent.workspaceRoots && sent.clientRunId);
    EXPECT_EQ(sent.workspaceRoots->size(), 10);
    EXPECT_EQ(sent.workspaceRoots->first(), (WorkspaceRootDescriptorInput{"1", "Folder 1", 1, "folder"}));

    // The service refuses the result it asked for. The answer must go on streaming, and the user
    // must not see the error.
    service.replaceNext(resultRoute, Reply::refusal(500, "Not shown"));
    const WorkspaceResultSubmission result = readPlan(reply, "11");
    // One comparison covers three ids: the conversation of the turn, followed by the run "r" and
    // the step "s".
    EXPECT_EQ(result.conversationId + result.runId + result.stepId, sent.conversationId + "rs");
    EXPECT_EQ(result.status, "ok");
    EXPECT_TRUE(json::encode(result.data).contains("Plan 11"));

    // Folder 12 is authorised only after the turn began, and folder 11 no longer is. Each breaks
    // one half of the rule, so both are refused.
    authoriseFolders(12);
    app.localContext->removeFolder("11");
    for (const std::string root : {"11", "12"}) {
        const WorkspaceResultSubmission refused = readPlan(reply, root);
        EXPECT_EQ(refused.status, "error") << root;
        EXPECT_EQ(refused.error, u"未找到已授权的本地目录。"_s);
    }
    // Tool requests, even refused ones, neither end the answer nor put anything in it.
    EXPECT_TRUE(chat.turns.streaming && answer().receivedNothing());
    EXPECT_EQ(chat.notices.errorMessage.value(), "");
}
