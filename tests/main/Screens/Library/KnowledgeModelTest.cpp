#include "LibraryTesting.h"

#include "Domain/StreamEvent.h"

using standin::Reply;

namespace {

constexpr auto saveRoute = "PUT /api/knowledge/*";
constexpr auto createRoute = "POST /api/knowledge";
constexpr auto editRoute = "POST /api/knowledge/*/ai-edit";
constexpr auto generateRoute = "POST /api/knowledge/ai-create";

// Builds the body of an event stream: the pair content and "x" in quotes becomes `data: {"type":
// "content", "data": "x"}` followed by a blank line, which ends the event. The data is inserted as
// it stands, so it must already be JSON: strings bring their own quotes, while null and {} go in
// bare.
std::string eventsOf(std::initializer_list<std::pair<std::string, std::string>> events)
{
    std::string wire;
    for (const auto &[type, data] : events)
        wire += R"(data: {"type": ")" + type + R"(", "data": )" + data + "}\n\n";
    return wire;
}

struct KnowledgeModelTest : testing::Test, LibraryModelFixture {
    // Looks only at the documents that the model lists for the open folder, so it says nothing
    // about what the service holds.
    bool listsTitle(const QString &title)
    {
        return std::ranges::any_of(
            knowledge().docs.value(), [&](const KnowledgeDoc &doc) { return doc.title == title; });
    }

    void openFolder(const KnowledgeDoc &folder)
    {
        knowledge().openChildren(folder);
        // The wait ends once the listing has been asked for, which is enough for a test that needs
        // the folder as the current parent. The requests are then forgotten so that later checks
        // see only those of the test itself.
        ASSERT_EVENTUALLY(
            knowledge().currentParentID() == folder.id && !service.requests("GET /api/knowledge").empty());
        service.forgetRequests();
    }
};

TEST_F(KnowledgeModelTest, AReloadsRequestsLeaveTogetherAndTheirRepliesApplyInOrder)
{
    await(model->loadAll());
    addDocument("Written elsewhere");
    service.forgetRequests();
    const standin::HeldReply slowMemory = service.holdNext("GET /api/career-memory");
    const Running<> reload(model->loadAll());
    // A slow career memory holds back neither of the other requests...
    ASSERT_EVENTUALLY(slowMemory.reached() && service.requestCount("GET /api/knowledge") == 1
        && service.requestCount("GET /api/documents") == 1);
    // ...but their replies wait for it. The stand-in answers in turn, and replies reach the page in the order in which
    // they came: once a request sent now has its answer, the folder's has come too.
    await(app.api.repository.knowledge());
    // The folder's reply has arrived but is not applied yet, because the career memory comes first
    // in the order.
    EXPECT_FALSE(listsTitle("Written elsewhere"));
    slowMemory.release();
    ASSERT_EVENTUALLY(reload.isFinished());
    EXPECT_TRUE(listsTitle("Written elsewhere"));
    EXPECT_EQ(model->errorMessage.value(), "");
}

TEST_F(KnowledgeModelTest, FoldersAreBrowsedByChevronAndBreadcrumb)
{
    const KnowledgeDoc design = addDocument("Design");
    const KnowledgeDoc caching = addDocument("Caching", design.id);
    addDocument("Locks", caching.id);
    await(model->loadAll());
    ASSERT_EVENTUALLY(listsTitle("Design"));

    knowledge().search = u"des"_s;
    knowledge().openChildren(design);
    // A search left in place would hide the new folder's content: "des" does not match "Caching".
    EXPECT_EQ(knowledge().search.value(), QString());
    ASSERT_EVENTUALLY(listsTitle("Caching"));
    knowledge().selectDoc(knowledge().docs.value().first());
    knowledge().openChildren(caching);
    ASSERT_EVENTUALLY(listsTitle("Locks"));
    // Going into another folder closes the document that was open.
    EXPECT_FALSE(knowledge().draft.isOpen);

    // The path was Design, Caching. Opening the crumb at 0 keeps that entry and drops what
    // follows, which leaves one.
    knowledge().openCrumb(0);
    ASSERT_EVENTUALLY(listsTitle("Caching"));
    EXPECT_EQ(knowledge().path.value().size(), 1);
    knowledge().openRoot();
    ASSERT_EVENTUALLY(listsTitle("Design"));
    EXPECT_TRUE(knowledge().path.value().isEmpty());
}

TEST_F(KnowledgeModelTest, SearchLooksAtTitleAndCategoryOnly)
{
    // Filling the store directly leaves the service out, since filtering works on the loaded list.
    knowledge().folder.store.items = QList<KnowledgeDoc>{
        {.id = "1", .title = "Redis Locks", .content = "fencing tokens", .category = "technical"},
        {.id = "2", .title = "Salary talk", .content = "redis", .category = "behavioral"},
    };
    const std::pair<QString, QStringList> cases[] = {
        {u"  "_s, {"1", "2"}},
        {u"redis"_s, {"1"}},
        {u"BEHAV"_s, {"2"}},
        {u"fencing"_s, {}},
    };
    for (const auto &[query, ids] : cases) {
        knowledge().search = query;
        QStringList found;
        for (const KnowledgeDoc &doc : knowledge().filteredDocs())
            found.append(doc.id);
        EXPECT_EQ(found, ids) << query.toStdString();
    }
}

TEST_F(KnowledgeModelTest, ATargetedDocumentGetsItsAncestorsEvenAcrossACycle)
{
    // A chain 25 deep, whose top is made the child of its own bottom.
    QList<KnowledgeDoc> chain{addDocument("Level 0")};
    for (int level = 1; level < 25; ++level)
        chain.append(addDocument(u"Level %1"_s.arg(level), chain.last().id));
    const KnowledgeDoc target = addDocument("Target", chain.last().id);
    // Level 0 now has the target as its parent, so a walk upwards from the target never meets a
    // root.
    await(app.api.repository.saveKnowledge(
        {.title = "Level 0", .category = "general", .parentId = target.id}, chain.first().id));

    app.openKnowledgeDocument(target.id);
    ASSERT_EVENTUALLY(knowledge().draft.isOpen && knowledge().draft.id.value() == target.id);
    const QList<KnowledgeDoc> path = knowledge().path;
    // The walk goes from Level 24 up to Level 5 and stops at 20 entries. The path is ordered from
    // the top down, so Level 5 comes first.
    ASSERT_EQ(path.size(), 20);
    EXPECT_EQ(path.first().title, u"Level 5"_s);
    EXPECT_EQ(path.last().title, u"Level 24"_s);
    // The request to open a document is used up once it has been served.
    EXPECT_EQ(app.libraryTargetDocID.value(), std::nullopt);

    // Around a short cycle the walk stops at the first repeat.
    const KnowledgeDoc a = addDocument("A");
    const KnowledgeDoc b = addDocument("B", a.id);
    await(app.api.repository.saveKnowledge({.title = "A", .category = "general", .parentId = b.id}, a.id));
    app.openKnowledgeDocument(b.id);
    ASSERT_EVENTUALLY(knowledge().draft.id.value() == b.id);
    // The parent of B is A, and the parent of A is B, the target itself. As the target counts as
    // already seen, only A enters the path.
    ASSERT_EQ(knowledge().path.value().size(), 1);
    EXPECT_EQ(knowledge().path.value().first().id, a.id);
}

TEST_F(KnowledgeModelTest, AMissingTargetFallsBackToTheRootQuietly)
{
    addDocument("Root doc");
    app.openKnowledgeDocument(u"gone"_s);
    ASSERT_EVENTUALLY(listsTitle("Root doc"));
    EXPECT_TRUE(knowledge().path.value().isEmpty());
    // A target that cannot be found is no error for the user: the root is listed and no message
    // appears.
    EXPECT_EQ(model->errorMessage.value(), QString());
}

TEST_F(KnowledgeModelTest, ANewDocumentGoesIntoTheOpenFolderAndAnUpdateStaysWhereItIs)
{
    const KnowledgeDoc folder = addDocument("Folder");
    const KnowledgeDoc elsewhere = addDocument("Elsewhere");
    const KnowledgeDoc inside = addDocument("Inside", elsewhere.id, "old");
    openFolder(folder);

    knowledge().newDocument();
    knowledge().draft.title = u"  Spaced"_s;
    knowledge().save();
    ASSERT_EVENTUALLY(knowledge().draft.id.value().has_value());
    // The draft of a new document has no parent of its own, so it takes the folder that is open.
    EXPECT_EQ(lastBody<KnowledgeInput>(createRoute).parentId, folder.id);
    // The blanks before the title are sent as typed.
    EXPECT_EQ(lastBody<KnowledgeInput>(createRoute).title, u"  Spaced"_s);
    EXPECT_EQ(knowledge().docs.value().first().title, u"  Spaced"_s);

    // A document of another folder is open while this one is listed: saving it must not move it.
    knowledge().selectDoc(inside);
    knowledge().draft.content = u"new"_s;
    knowledge().save();
    ASSERT_EVENTUALLY(!service.requests(saveRoute).empty() && !model->busy);
    // The parent sent is the document's own, not the open folder's, or saving would move it.
    EXPECT_EQ(lastBody<KnowledgeInput>(saveRoute).parentId, elsewhere.id);
    EXPECT_EQ(await(app.api.repository.knowledgeDoc(inside.id)).parentId, elsewhere.id);
}

TEST_F(KnowledgeModelTest, WhatIsTypedWhileASaveIsUnderWayStays)
{
    const KnowledgeDoc doc = addDocument("Notes", {}, "first");
    await(model->loadAll());
    ASSERT_EVENTUALLY(listsTitle("Notes"));
    knowledge().selectDoc(doc);
    knowledge().draft.content = u"second"_s;
    const standin::HeldReply held = service.holdNext(saveRoute);
    knowledge().save();
    ASSERT_EVENTUALLY(!service.requests(saveRoute).empty());
    knowledge().draft.content = u"second and third"_s;
    held.release();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Document saved."_s);
    EXPECT_EQ(knowledge().draft.content.value(), u"second and third"_s);
    // The list shows what the service stored, while the draft keeps what was typed after the save
    // had left.
    EXPECT_EQ(knowledge().docs.value().first().content, u"second"_s);
}

TEST_F(KnowledgeModelTest, AnAIEditWritesOnlyTheDocumentThatItStartedOn)
{
    const KnowledgeDoc a = addDocument("A", {}, "alpha");
    const KnowledgeDoc b = addDocument("B", {}, "beta");
    await(model->loadAll());
    ASSERT_EVENTUALLY(knowledge().docs.value().size() == 2);
    knowledge().selectDoc(a);
    knowledge().aiInstruction = u"Shorter"_s;

    // The reply stays open and is sent piece by piece, which leaves room to switch documents
    // between two events.
    const standin::HeldReply stream = service.streamNext(editRoute);
    knowledge().runAIEdit();
    ASSERT_EVENTUALLY(!service.requests(editRoute).empty());
    stream.send(eventsOf({{"content", "\"alpha, \""}}));
    // The first piece replaces the old text: appended to it, the draft would read "alphaalpha, ".
    ASSERT_EVENTUALLY(knowledge().draft.content.value() == u"alpha, "_s);

    knowledge().selectDoc(b);
    stream.send(eventsOf({{"content", "\"rewritten\""},
        {"done",
            json::encode(KnowledgeDoc{.id = a.id, .title = "A", .content = "alpha, rewritten", .category = "general"})
                .toStdString()}}));
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"AI edit applied."_s);
    // The rest of the stream belongs to A, so the draft now showing B must stay untouched.
    EXPECT_EQ(knowledge().draft.content.value(), u"beta"_s);
    EXPECT_EQ(knowledge().draft.title.value(), u"B"_s);
    const auto listedA = std::ranges::find(knowledge().docs.value(), a.id, &KnowledgeDoc::id);
    // The finished document from the last event still reaches A's entry in the list, although A is
    // no longer open.
    EXPECT_EQ(listedA->content, u"alpha, rewritten"_s);
}

TEST_F(KnowledgeModelTest, AFailedAIEditLeavesItsTextOnShowButNotOnTheService)
{
    const KnowledgeDoc doc = addDocument("Doc", {}, "original");
    await(model->loadAll());
    ASSERT_EVENTUALLY(listsTitle("Doc"));
    knowledge().selectDoc(doc);
    knowledge().aiInstruction = u"Rewrite"_s;

    // The stream breaks off partway, after some text has reached the draft.
    service.dropNextAfter(editRoute, 60);
    knowledge().runAIEdit();
    ASSERT_EVENTUALLY(!model->errorMessage.value().isEmpty() && !knowledge().aiStreaming);
    EXPECT_NE(knowledge().draft.content.value(), u"original"_s);
    // The instruction is kept after a failure, so the user can try again without typing it anew.
    EXPECT_EQ(knowledge().aiInstruction.value(), u"Rewrite"_s);

    // Trying again sends the instruction, not the fragment.
    service.forgetRequests();
    knowledge().runAIEdit();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"AI edit applied."_s);
    EXPECT_TRUE(service.requests(saveRoute).empty());
    // The new result builds on the text that the service has stored. Had the fragment been saved
    // before the retry, it would start differently.
    EXPECT_THAT(knowledge().draft.content.value().toStdString(), testing::StartsWith("original"));
}

TEST_F(KnowledgeModelTest, AnEditStreamThatBringsNothingOrAnErrorIsAFailure)
{
    const KnowledgeDoc doc = addDocument("Doc", {}, "original");
    await(model->loadAll());
    knowledge().selectDoc(doc);
    const std::pair<std::string, QString> cases[] = {
        {eventsOf({{"done", "null"}}), u"AI edit failed."_s},
        {eventsOf({{"error", "null"}}), u"AI edit failed."_s},
        {eventsOf({{"error", "\"Quota used up\""}}), u"Quota used up"_s},
    };
    for (const auto &[wire, message] : cases) {
        knowledge().aiInstruction = u"Rewrite"_s;
        // Cleared for each case, because the wait below would otherwise be satisfied by the
        // message of the case before.
        model->errorMessage = Phrase();
        service.replaceNext(editRoute, Reply::events(wire));
        knowledge().runAIEdit();
        ASSERT_EVENTUALLY(!knowledge().aiStreaming && !model->errorMessage.value().isEmpty()) << wire;
        EXPECT_EQ(model->errorMessage.value(), message);
        EXPECT_EQ(knowledge().aiInstruction.value(), u"Rewrite"_s);
        EXPECT_EQ(knowledge().draft.content.value(), u"original"_s);
    }
}

TEST_F(KnowledgeModelTest, AnAICreationLandsInTheFolderOfItsStart)
{
    const KnowledgeDoc folder = addDocument("Folder");
    const KnowledgeDoc other = addDocument("Other");
    openFolder(folder);
    knowledge().openAICreate();
    knowledge().aiTopic = u"Rate limits"_s;

    // Held before it is answered, so the user can open another folder while the creation is under
    // way.
    const standin::HeldReply stream = service.holdNext(generateRoute);
    knowledge().runAICreate();
    ASSERT_EVENTUALLY(!service.requests(generateRoute).empty());
    knowledge().openChildren(other);
    ASSERT_EVENTUALLY(knowledge().currentParentID() == other.id && !service.requests("GET /api/knowledge").empty());
    stream.release();

    ASSERT_EVENTUALLY(model->infoMessage.value() == u"AI document created."_s);
    EXPECT_FALSE(knowledge().showAICreate);
    EXPECT_EQ(knowledge().draft.title.value(), u"Rate limits"_s);
    // The new document opens in the draft but stays out of the list, which by now belongs to the
    // other folder.
    EXPECT_FALSE(listsTitle("Rate limits"));
    const QList<KnowledgeDoc> inFolder = await(app.api.repository.knowledge(folder.id));
    EXPECT_TRUE(std::ranges::any_of(inFolder, [](const KnowledgeDoc &doc) { return doc.title == "Rate limits"; }));
}

TEST_F(KnowledgeModelTest, ACreationWhoseConnectionIsCutCreatesNothing)
{
    knowledge().openAICreate();
    knowledge().aiTopic = u"Queues"_s;
    service.dropNextAfter(generateRoute, 40);
    knowledge().runAICreate();
    ASSERT_EVENTUALLY(!knowledge().aiCreateError.value().isEmpty());
    EXPECT_TRUE(knowledge().showAICreate);
    // The client stores generated text itself when the stream ends without a document. A stream
    // that was cut has not ended, so nothing may be stored from it.
    EXPECT_TRUE(service.requests(createRoute).empty());
    EXPECT_FALSE(knowledge().draft.isOpen);
}

TEST_F(KnowledgeModelTest, ACreationWithTextButNoDocumentIsSavedFromTheText)
{
    const KnowledgeDoc folder = addDocument("Folder");
    openFolder(folder);
    knowledge().aiTopic = u"Sharding"_s;
    // The closing event carries an empty object instead of a document, so the model makes one from
    // the streamed text: the topic becomes the title and the open folder the parent.
    service.replaceNext(generateRoute, Reply::events(eventsOf({{"content", "\"# Sharding\""}, {"done", "{}"}})));
    knowledge().runAICreate();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"AI document created."_s);
    EXPECT_EQ(lastBody<KnowledgeInput>(createRoute),
        (KnowledgeInput{.title = "Sharding", .content = "# Sharding", .category = "ai", .parentId = folder.id}));

    // With neither text nor a document there is nothing to save, and the user is asked to retry.
    service.replaceNext(generateRoute, Reply::events(eventsOf({{"done", "{}"}})));
    knowledge().runAICreate();
    ASSERT_EVENTUALLY(knowledge().aiCreateError.value() == u"No generated content received. Please retry."_s);
    // An error discards the text that came before it, and without a message of its own it gets the
    // general one.
    service.replaceNext(generateRoute, Reply::events(eventsOf({{"content", "\"lost\""}, {"error", "null"}})));
    knowledge().runAICreate();
    ASSERT_EVENTUALLY(knowledge().aiCreateError.value() == u"Document generation failed."_s);
}

TEST_F(KnowledgeModelTest, DeletingAFolderTakesItsChildren)
{
    const KnowledgeDoc folder = addDocument("Folder");
    const KnowledgeDoc child = addDocument("Child", folder.id);
    addDocument("Grandchild", child.id);
    await(model->loadAll());
    ASSERT_EVENTUALLY(listsTitle("Folder"));
    knowledge().selectDoc(folder);
    knowledge().deleteOpenDocument();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Document deleted."_s);
    EXPECT_FALSE(knowledge().draft.isOpen);
    EXPECT_FALSE(listsTitle("Folder"));
    EXPECT_THROW(await(app.api.repository.knowledgeDoc(child.id)), std::exception);
    // An empty listing under the deleted child shows that the grandchild went too, so the deletion
    // reaches below the first level.
    EXPECT_THAT(await(app.api.repository.knowledge(child.id)), testing::IsEmpty());
}

TEST_F(KnowledgeModelTest, AReloadClosesADocumentDeletedElsewhereAndKeepsOneThatStays)
{
    const KnowledgeDoc kept = addDocument("Kept", {}, "text");
    const KnowledgeDoc gone = addDocument("Gone");
    await(model->loadAll());
    ASSERT_EVENTUALLY(knowledge().docs.value().size() == 2);

    knowledge().selectDoc(kept);
    knowledge().draft.content = u"unsaved"_s;
    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(!service.requests("GET /api/knowledge").empty());
    await(model->loadAll());
    EXPECT_TRUE(knowledge().draft.isOpen);
    // A reload must not replace an edited draft with the stored text as long as its document still
    // exists.
    EXPECT_EQ(knowledge().draft.content.value(), u"unsaved"_s);

    knowledge().selectDoc(gone);
    // Deleted through the repository rather than the model, which therefore finds out only at the
    // next load.
    await(app.api.repository.deleteKnowledge(gone.id));
    await(model->loadAll());
    EXPECT_FALSE(knowledge().draft.isOpen);
    EXPECT_EQ(knowledge().draft.id.value(), std::nullopt);
}

} // namespace
