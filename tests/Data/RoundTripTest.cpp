/*
 * Takes repository operations through whole life cycles against a server that already holds sample
 * records: create or pick a record, read it back, change it, delete it and see it gone from its
 * list. The identifier from a create, or from the first sample record, feeds the calls after it,
 * so the statements within a test depend on their order. Streamed replies are collected to their
 * end before being judged, and work the server finishes later is polled for.
 */
#include "Data/RepositoryFixture.h"

#include "Core/TextRules.h"
#include "Domain/Answer.h"
#include "Domain/CareerGoal.h"
#include "Domain/CareerMemory.h"
#include "Domain/ChatModelOption.h"
#include "Domain/FlashCard.h"
#include "Domain/InterviewRecording.h"
#include "Domain/Job.h"
#include "Domain/JobCapability.h"
#include "Domain/JobMarket.h"
#include "Domain/Knowledge.h"
#include "Domain/MemoryAccess.h"
#include "Domain/MockInterview.h"
#include "Domain/Offer.h"
#include "Domain/QuestionCard.h"
#include "Domain/RealtimeSubtitle.h"
#include "Domain/Resume.h"
#include "Domain/UploadedDocument.h"
#include "Platform/Files.h"
#include "support/ScratchFolder.h"

namespace {

/// Every operation against the stand-in, which shares no code with the client: it refuses a request of the wrong
/// shape and the client refuses such a reply, so each call checks both even where nothing is expected of its result.
class RoundTrip : public RepositoryFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so this runs before each body. Tests
    // that begin with first(...) rely on the records added here.
    RoundTrip() { server.addSampleData(account); }

    // Takes the stream by value because reading uses it up. A stream that ends normally but
    // carries no "content" event gives false.
    static bool hasContent(Stream<StreamEvent> stream)
    {
        const QList<StreamEvent> events = await(eventsOf(std::move(stream)));
        // The projection compares event types alone, so a content event counts whatever its text
        // is.
        return std::ranges::count(events, "content", &StreamEvent::type) > 0;
    }
};

TEST_F(RoundTrip, Jobs)
{
    JobInput input{.title = "Engineer",
        .company = "Fernway",
        .description = "Build APIs in C++.",
        .status = "tracking",
        .priority = "high",
        .notes = "Call"};
    // The empty identifier makes this a create. The same method with an identifier, two lines
    // down, updates that job.
    const QString id = await(repository.saveJob(input, {}, userID)).id;
    // JobInput encodes unset optionals as explicit nulls, so the update tells the server to drop
    // "Call". If the field were merely left out of the request, the server could not tell clearing
    // from not touching.
    input.notes.reset();
    const Job job = await(repository.saveJob(input, id));
    EXPECT_FALSE(job.notes);
    // Compares the list's copy with the reply to the save, so both must decode to equal jobs.
    EXPECT_EQ(withID(await(repository.jobs()), id), job);

    const QString resume = first(repository.resumes()).id;
    EXPECT_EQ(await(repository.selectApplicationResume(id, resume)).applicationResumeId, resume);
    // An empty resume identifier takes the selection back, which shows as an absent value rather
    // than an empty string.
    EXPECT_FALSE(await(repository.selectApplicationResume(id, {})).applicationResumeId);
    EXPECT_TRUE(await(repository.parseJob("Engineer at Fernway")).title);
    EXPECT_TRUE(await(repository.parseJobImage("\xFF\xD8\xFF")).title);
    EXPECT_TRUE(hasContent(repository.learning(id)));
    await(repository.relatedJobs(id));

    await(repository.deleteJob(id));
    EXPECT_FALSE(withID(await(repository.jobs()), id));
}

TEST_F(RoundTrip, JobScoresAndCapabilities)
{
    const QString job = first(repository.jobs()).id;
    ScoringRubric rubric = await(repository.rubric());
    // Must stop the test here, since first() on an empty list below would be undefined behaviour.
    ASSERT_FALSE(rubric.dimensions.isEmpty());
    rubric.dimensions.first().name = "Renamed";
    EXPECT_EQ(await(repository.saveRubric(rubric)).dimensions, rubric.dimensions);

    // Renaming changed the dimension's name and not its key. Scores are filed under the key, so
    // this one still finds its item after the rename.
    const QString key = rubric.dimensions.first().key;
    EXPECT_TRUE(await(repository.scoreJob(job)).items.contains(key));
    // 3.5 has an exact binary form, so comparing for equality is sound after the trip through
    // JSON.
    EXPECT_EQ(await(repository.setScore(job, key, 3.5, "Fair")).items.value(key).score, 3.5);

    const QString capability = first(repository.generateJobCapabilities(job)).id;
    await(repository.setJobCapability(job, capability, true));
    // Relies on the list putting the capability that was generated first in first place again,
    // since that is the one just ticked.
    EXPECT_TRUE(first(repository.jobCapabilities(job)).checked);
    EXPECT_FALSE(await(repository.jobCapabilityStudy(job, capability)).cards.isEmpty());
}

TEST_F(RoundTrip, JobMarket)
{
    const MarketJobFacets facets = await(repository.marketJobFacets());
    // The city comes from the facets, so the filter uses a name the server itself offers. value(0)
    // yields a default facet if there are none, where indexing would be out of range.
    const MarketJobPage page = await(repository.marketJobs("", {.city = facets.cities.value(0).name}, 0));
    // Strictly less, so the sample postings must include at least one outside the chosen city.
    EXPECT_LT(page.total, await(repository.marketJobs("", {}, 0)).total);

    const QString posting = page.items.value(0).id;
    const Job job = await(repository.collectMarketJob(posting, userID));
    // Collecting creates a job of the user's own, and the posting then points to it. It is fetched
    // again because the copy in the page predates the collecting.
    EXPECT_EQ(await(repository.marketJob(posting)).followedJobId, job.id);
}

TEST_F(RoundTrip, Recordings)
{
    const ScratchFolder folder;
    const QByteArray sound(70'000, 's');
    const QString file = folder.write("Interview 3.m4a", sound);

    const RecordingUpload upload{
        .file = file, .title = "Call", .requestID = "r1", .ownerID = userID, .channelMode = ""};
    const QString id = await(repository.uploadRecording(upload)).id;
    // Flattens the form into "name=value;" pairs in the order they arrived. A file part adds its
    // filename instead of its content, which keeps the 70,000 bytes of sound out of the
    // comparison.
    std::string form;
    for (const standin::FormPart &part : server.lastRequest().form())
        form += part.name + '=' + (part.filename.empty() ? part.content : part.filename) + ';';
    // Pins the order of the parts as well as their values, with the file last. The missing job
    // still goes out as an empty job_id, while the empty channelMode has no part at all.
    EXPECT_EQ(form, "job_id=;language=en;request_id=r1;title=Call;file=Interview 3.m4a;");

    // The upload returns before the recording is completed, so each poll asks for it afresh. The
    // steps below work on a completed recording, hence an assertion that ends the test.
    ASSERT_TRUE(waitUntil([&] { return await(repository.recording(id)).status == "completed"; }));
    const QMap<QString, QString> roles{{"1", "candidate"}, {"2", "interviewer"}};
    EXPECT_TRUE(await(repository.extractRecordingCards(id)).cardsStatus);
    EXPECT_EQ(await(repository.updateRecordingSpeakers(id, roles)).speakerRoles, roles);
    // A retry takes the recording out of "completed", so it comes after the steps that need the
    // finished result.
    EXPECT_NE(await(repository.retryRecording(id)).status, "completed");

    // Saved under a second name, so the bytes compared are those that came back and not the file
    // that was uploaded.
    await(repository.downloadRecordingAudio(id, folder.path("back.m4a")));
    EXPECT_EQ(readFile(folder.path("back.m4a")), sound);
    await(repository.deleteRecording(id));
    EXPECT_FALSE(withID(await(repository.recordings()), id));

    EXPECT_NE(await(repository.transcribe(sound)), "");
    // The reply holds a number where text belongs. transcribe then gives an empty string instead
    // of failing, unlike records whose mistyped fields make decoding throw.
    server.replaceNext("", standin::Reply::json(R"({"transcription": 5})"));
    EXPECT_EQ(await(repository.transcribe(sound)), "");
}

TEST_F(RoundTrip, Chat)
{
    const QString id = await(repository.createConversation("general", userID)).id;
    const ChatImage image = await(repository.uploadChatImage("\xFF\xD8\xFF"));
    const auto resume = await(repository.postChatResume(id, newUUID(), "# Mei", "mei.md", "text/markdown", userID));
    // hasContent drains the reply before the messages are read, so the sent message is looked up
    // after the exchange has ended.
    EXPECT_TRUE(hasContent(repository.chat(
        {.conversationId = id, .message = "Hello", .images = {image}, .resumeAttachmentId = resume.id})));

    // The conversation is new, so its first message is the one just sent. It must carry the image
    // and the resume that were uploaded separately and passed by reference.
    const ChatMessage sent = first(repository.messages(id));
    EXPECT_EQ(sent.imageUrls, QStringList{image.url});
    EXPECT_EQ(sent.resumeAttachment, resume);

    EXPECT_EQ(await(repository.renameConversation(id, "Plan")), "Plan");
    EXPECT_EQ(await(repository.conversationTitle(id)), "Plan");
    // The suggestion is a model identifier, and it has to be one that the service also lists for
    // choosing.
    const QString suggested = await(repository.predictChatModel("Hello", {}, 1)).model;
    EXPECT_TRUE(withID(await(repository.chatModels()), suggested));

    await(repository.deleteConversation(id));
    EXPECT_FALSE(withID(await(repository.conversations()), id));
}

TEST_F(RoundTrip, MockInterviews)
{
    const QString id =
        await(repository.createInterview({.type = "general", .persona = "calm", .role = "hr", .language = "en"})).id;
    EXPECT_TRUE(hasContent(repository.interviewStream(id, "__START__")));

    // The subtitles are saved between start and stop, while the realtime session is open.
    await(repository.startRealtime(id));
    await(repository.saveSubtitles(id, {{"m1", "candidate", "Hello", "2026-03-01T09:00:00Z"}}));
    await(repository.stopRealtime(id));
    EXPECT_NE(await(repository.liveRoomTicket()), "");

    // Completing comes after the conversation has content. The score is in its reply, the messages
    // are in the single interview, and the new status is in the list.
    EXPECT_TRUE(await(repository.completeInterview(id)).score);
    EXPECT_TRUE(await(repository.interview(id)).messages);
    // value() throws if the interview is not listed, so a missing record fails the test instead of
    // comparing against a default one.
    EXPECT_EQ(withID(await(repository.interviews()), id).value().status, "completed");
    await(repository.generateCards(id));
}

TEST_F(RoundTrip, FlashCards)
{
    const QString id = await(repository.saveCard({"Why us?", "Because", "general", "en", {}}, {})).id;
    await(repository.reviewCard(id, 4));
    EXPECT_EQ(withID(await(repository.cards()), id).value().masteryLevel, 4);
    // The wording of the improvement is up to the server; it must merely differ from the answer
    // that was saved.
    EXPECT_NE(await(repository.improveCard(id)).answer, "Because");
    EXPECT_EQ(await(repository.generateCard("Why now?")).question, "Why now?");

    await(repository.deleteCard(id));
    EXPECT_FALSE(withID(await(repository.cards()), id));
}

TEST_F(RoundTrip, QuestionCards)
{
    // Plus signs, a dot and spaces need care in a query string, where an unescaped "+" reads as a
    // space. The search below finds the card only if its text arrives unchanged.
    const QuestionCard card = await(repository.createQuestionCard("What is C++ 2.0?", "Unknown"));
    // Equality with a list of one also requires that no sample card matches the search.
    EXPECT_EQ(await(repository.questionCards({.search = "C++ 2.0"})).items, QList{card});
    EXPECT_GT(await(repository.dueQuestionCards(20)).stats.totalCount, 0);

    await(repository.updateQuestionCard(card.id, {.myAnswer = "Mine"}));
    EXPECT_EQ(await(repository.questionCard(card.id)).myAnswer, "Mine");
    EXPECT_TRUE(await(repository.reviewQuestionCard(card.id, 5)).nextReviewAt);
    await(repository.extractCardsFromDocument(first(repository.knowledge()).id));

    await(repository.deleteQuestionCard(card.id));
    // A single record has no list to be missing from, so its deletion shows as an error when it is
    // fetched.
    EXPECT_TRUE(errorOf(repository.questionCard(card.id)));
}

TEST_F(RoundTrip, PacksAndAnswers)
{
    // Counted before generating, as the sample data already holds packs.
    const qsizetype packCount = await(repository.packs()).size();
    await(repository.generatePack("Caching", 5));
    EXPECT_EQ(await(repository.packs()).size(), packCount + 1);

    const QuestionPackDetail pack = await(repository.pack(first(repository.packs()).id));
    // A pack can keep its questions in groups, outside them, or both. Joining the first group's
    // with the ungrouped ones finds a question in each case, because value(0) gives an empty group
    // when there are none.
    const QString question = (pack.groups.value(0).questions + pack.ungroupedQuestions).value(0).id;
    await(repository.saveQuestionDraft(question, ""));
    await(repository.markQuestion(question, "review"));
    EXPECT_EQ(await(repository.submitAnswer(question, "Mine")).myAnswer, "Mine");

    const QString answer = first(repository.answers()).id;
    EXPECT_TRUE(await(repository.analyzeAnswer(answer)).score);
    // The advice is untyped JSON, so all that is asked is that it differs from a default value.
    EXPECT_NE(await(repository.careerAdvice()), JSONValue());
    await(repository.deleteAnswer(answer));
    EXPECT_FALSE(withID(await(repository.answers()), answer));
}

TEST_F(RoundTrip, Knowledge)
{
    const QString parent = first(repository.knowledge()).id;
    const KnowledgeDoc doc = await(repository.saveKnowledge({"Notes", "# Notes", "general", parent}, {}));
    // The fourth member files the document under the parent, so it is looked for in the parent's
    // listing.
    EXPECT_TRUE(withID(await(repository.knowledge(parent)), doc.id));
    EXPECT_EQ(await(repository.knowledgeDoc(doc.id)), doc);
    EXPECT_TRUE(hasContent(repository.generateKnowledge("Caching")));
    EXPECT_TRUE(hasContent(repository.editKnowledge(doc.id, "Shorter")));

    const QString job = first(repository.jobs()).id;
    await(repository.linkKnowledge(job, doc.id));
    EXPECT_TRUE(withID(await(repository.jobKnowledge(job)), doc.id));

    await(repository.deleteKnowledge(doc.id));
    EXPECT_FALSE(withID(await(repository.knowledge(parent)), doc.id));
}

TEST_F(RoundTrip, ResumesAndDocuments)
{
    // The length is given because the data contains a zero byte. Without it the constructor would
    // stop there and keep 2 bytes, "PK", instead of 6.
    const QByteArray bytes("PK\0\xFF\r\n", 6);
    const QString document = await(repository.uploadDocument(bytes, "简历.pdf", "application/pdf")).id;
    // The name must survive the upload with its characters outside ASCII intact.
    EXPECT_EQ(withID(await(repository.documents()), document).value().name, "简历.pdf");
    EXPECT_EQ(await(repository.downloadDocument(document)), bytes);
    EXPECT_NE(await(repository.extractWordResume(bytes, userID)), "");

    const QString resume = await(repository.saveResume({"Mei", "# Mei", document}, {})).id;
    EXPECT_EQ(await(repository.resume(resume)).sourceDocumentId, document);

    // The resume refers to the document as its source, so it is deleted first.
    await(repository.deleteResume(resume));
    await(repository.deleteDocument(document));
    EXPECT_FALSE(withID(await(repository.resumes()), resume));
    EXPECT_FALSE(withID(await(repository.documents()), document));
}

TEST_F(RoundTrip, OffersAndGoal)
{
    const Offer offer = await(repository.saveOffer({.company = "Fernway",
                                                       .position = "Engineer",
                                                       .baseSalary = 100,
                                                       .equityValue = 20.5,
                                                       .salaryCurrency = "EUR",
                                                       .status = "pending"},
        {}));
    // 100 base salary plus 20.5 equity gives 120.5. The parts left unset add nothing.
    EXPECT_EQ(offer.totalCompensation(), 120.5);
    await(repository.deleteOffer(offer.id));
    EXPECT_FALSE(withID(await(repository.offers()), offer.id));

    const City city = first(repository.cities(""));
    EXPECT_EQ(first(repository.cities(city.nameZh)), city);
    // value() throws without a stored goal, so the sample data has to include one. Starting from
    // it keeps the other members valid while the cities change.
    UserGoal goal = await(repository.goal()).value();
    goal.expectedCities = {city};
    await(repository.saveGoal(goal));
    EXPECT_EQ(await(repository.goal()), goal);
}

TEST_F(RoundTrip, CareerMemory)
{
    const CareerMemory old = await(repository.getCareerMemory());
    // Passes the version that was read, which tells the server what the new text is based on. The
    // save yields a higher one.
    const CareerMemory memory = await(repository.saveCareerMemory("## Work\n\n- Built a cache\n", old.version));
    EXPECT_GT(memory.version, old.version);

    // The fact identifiers and the version both come from the saved memory, so they belong
    // together. The ones in old describe the text before the save.
    const auto draft = await(repository.draftResumeFromCareerMemory(memory.allFactIDs(), " Lead\n", memory.version));
    EXPECT_TRUE(draft.content.contains("Built a cache"));
    // The title " Lead\n" has lost its surrounding whitespace.
    EXPECT_EQ(draft.title, "Lead");
}

TEST_F(RoundTrip, MemoryKeysAndConnectors)
{
    const QString key = await(repository.createMemoryAPIKey(" Editor ", {"memory:read"})).id;
    // The key was created as " Editor " and is listed without the outer spaces.
    EXPECT_EQ(withID(await(repository.listMemoryAPIKeys()), key).value().name, "Editor");
    await(repository.revokeMemoryAPIKey(key));

    const QString provider = "team-wiki";
    EXPECT_TRUE(await(
        repository.saveMemoryConnector(provider, {.authMode = "token", .displayName = "Wiki", .accessToken = "secret"}))
            .recordId);
    EXPECT_TRUE(await(repository.verifyMemoryConnector(provider)).ok);
    // A connector's id() is its provider name, and not the recordId seen in the reply to the save.
    EXPECT_EQ(first(repository.listMemoryConnectors()).id(), provider);
    await(repository.deleteMemoryConnector(provider));
    // An entirely empty list means the sample data has no connector of its own.
    EXPECT_TRUE(await(repository.listMemoryConnectors()).isEmpty());
}

} // namespace
