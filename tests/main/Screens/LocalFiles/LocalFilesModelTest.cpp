/*
 * Tests the model behind the local files page, using real files in a scratch folder and a scripted
 * service. Authorising a folder makes the manager scan it; the model then lists, searches and
 * filters the manager's items and acts on those selected. Actions run asynchronously, so tests
 * wait for `organizing` or `codexBusy` to fall before reading messages and requests. A file counts
 * as synced only once its content was accepted, and several tests check precisely which files got
 * that mark.
 */
#include "Screens/LocalFiles/LocalFilesModel.h"

#include "Core/Json.h"
#include "Domain/Knowledge.h"
#include "Platform/Clipboard.h"
#include "Services/DesktopAPI/OrganizeContext.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "support/ScratchFolder.h"
#include "support/WorkspaceFixture.h"

#include <QScopeGuard>

using standin::Reply;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

constexpr auto organizeRoute = "POST /api/knowledge/organize-context";
constexpr auto knowledgeRoute = "POST /api/knowledge";
constexpr auto uploadRoute = "POST /api/documents/upload";
constexpr auto keyRoute = "POST /api/memory/api-keys";

struct LocalFilesModelTest : testing::Test, WorkspaceFixture {
    LocalContextManager &manager() const { return *app.localContext; }

    void authorize(const QString &folder) { await(manager().addFolderURLs({files.path(folder)}, false)); }

    /// Files whose dates put them in this order, newest first.
    void writeNewestFirst(const QStringList &names, const QByteArray &content = "text")
    {
        // File `index` is dated 60 × index seconds before `base`, so the order of the names is the
        // order of the list.
        for (qsizetype index = 0; index < names.size(); ++index)
            files.writeDated(names[index], base.addSecs(-60 * index));
        if (content != "text") {
            for (const QString &name : names)
                files.write(name, content);
        }
    }

    // The paths shown, in list order, relative to the authorised folder and without its name.
    QStringList listed() const
    {
        QStringList names;
        for (const DesktopFileItem &item : model->filteredItems.value())
            names.append(item.relativePath);
        return names;
    }

    // Unlike `listed()`, this ignores search and filter and puts the folder's name in front.
    QStringList synced() const
    {
        QStringList names;
        for (const DesktopFileItem &item : manager().items.value()) {
            if (!item.isPending())
                names.append(item.folderName + u'/' + item.relativePath);
        }
        return names;
    }

    void choose(const QStringList &relativePaths)
    {
        QList<DesktopFileItem> chosen = manager().items.value();
        chosen.removeIf([&](const DesktopFileItem &item) { return !relativePaths.contains(item.relativePath); });
        manager().selectAllVisible(chosen, chosen.size());
    }

    // Runs an action to its end, whether it succeeds or fails; either way the progress message
    // must be cleared.
    void finish(void (LocalFilesModel::*action)())
    {
        (model.get()->*action)();
        EXPECT_TRUE(waitUntil([this] { return !model->organizing.value(); }));
        EXPECT_EQ(model->progressMessage.value(), "");
    }

    OrganizeContextInput sent() const
    {
        return json::decode<OrganizeContextInput>(service.lastRequest(organizeRoute).body);
    }

    // A day back, so a file rewritten during a test gets a clearly different date.
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    ScratchFolder files;
    // Held by pointer so that a test can drop the page and build it again on the same app.
    std::shared_ptr<LocalFilesModel> model = std::make_shared<LocalFilesModel>(app);
};

TEST_F(LocalFilesModelTest, SearchAndFilterNarrowTheListAndThePreviewFallsBackToTheFirstListed)
{
    writeNewestFirst({"Work/resume-2025.md", "Work/notes.md", "Work/cv/Interview-plan.txt", "Work/old-resume.md"});
    authorize("Work");
    const auto item = [&](const QString &path) {
        // The result is dereferenced unchecked, so the path must be one already scanned.
        return *std::ranges::find(manager().items.value(), files.path(path), &DesktopFileItem::id);
    };
    manager().markSynced({item("Work/old-resume.md")}, "Library");

    const struct {
        QString search;
        FileFilter filter;
        // Searches are trimmed and ignore case. "work" is in no relative path, so those four match
        // through their folder.
        QStringList shown;
    } cases[] = {
        {"", FileFilter::all, {"resume-2025.md", "notes.md", "cv/Interview-plan.txt", "old-resume.md"}},
        {"   ", FileFilter::pending, {"resume-2025.md", "notes.md", "cv/Interview-plan.txt"}},
        {" RESUME ", FileFilter::pending,
            {"resume-2025.md", "cv/Interview-plan.txt"}}, // the folder "cv" makes a resume
        {"resume", FileFilter::synced, {"old-resume.md"}},
        {"work", FileFilter::all, {"resume-2025.md", "notes.md", "cv/Interview-plan.txt", "old-resume.md"}},
        {"zzz", FileFilter::all, {}},
    };
    for (const auto &[search, filter, shown] : cases) {
        model->search = search;
        model->filter = filter;
        EXPECT_EQ(listed(), shown) << search.toStdString();
    }

    interfaceLanguage() = u"zh"_s;
    // The language is global; the guard puts English back however the test ends, as other tests
    // compare English text.
    const auto english = qScopeGuard([] { interfaceLanguage() = u"en"_s; });
    model->filter = FileFilter::all;
    // The Chinese for "resume" is in none of the names, so the three files match by the translated
    // label of their kind.
    model->search = u"简历"_s;
    EXPECT_EQ(listed(), QStringList({"resume-2025.md", "cv/Interview-plan.txt", "old-resume.md"}));

    model->search = QString();
    // The active id is kept while the filter hides its file. Under `pending` the preview falls
    // back to the first listed, and under `all` old-resume.md returns without being chosen again.
    model->activeItemID = files.path("Work/old-resume.md");
    manager().selectAllVisible({item("Work/old-resume.md"), item("Work/notes.md")}, 30);
    EXPECT_EQ(model->activeItem.value()->relativePath, "old-resume.md");
    EXPECT_EQ(model->selectedVisibleCount(), 2);
    model->filter = FileFilter::pending;
    EXPECT_EQ(model->activeItem.value()->relativePath, "resume-2025.md");
    // Only selected files that are listed count: old-resume.md is still selected but hidden, which
    // leaves notes.md.
    EXPECT_EQ(model->selectedVisibleCount(), 1);
    model->filter = FileFilter::all;
    EXPECT_EQ(model->activeItem.value()->relativePath, "old-resume.md");
    model->search = u"zzz"_s;
    EXPECT_FALSE(model->activeItem.value());
    EXPECT_EQ(model->selectedVisibleCount(), 0);
}

TEST_F(LocalFilesModelTest, ASearchFollowsFoldersThatComeAndGo)
{
    writeNewestFirst({"Work/resume.md", "Work/notes.txt", "More/cv.md", "More/plan.md", "More/letter.md"});
    // Set before there is any folder, so the list has to be worked out again as items arrive.
    model->search = u".md"_s;
    authorize("Work");
    EXPECT_EQ(listed(), QStringList({"resume.md"}));
    authorize("More");
    EXPECT_THAT(listed(), UnorderedElementsAre("resume.md", "cv.md", "plan.md", "letter.md"));
    // Found by name, so the test does not rely on the order of the folders.
    manager().removeFolder(std::ranges::find(manager().folders.value(), u"More"_s, &AuthorizedFolder::name)->id);
    EXPECT_EQ(listed(), QStringList({"resume.md"}));
}

TEST_F(LocalFilesModelTest, LettersTypedAndTakenBackListWhatTheirSearchFindsAfresh)
{
    writeNewestFirst({"Box/alpha-one.md", "Box/alpha-two.md", "Box/beta-one.md", "Box/alpine.md"});
    authorize("Box");

    // A search looks among the matches of those just before it, which must not outlive the items they matched.
    const struct {
        QString search;
        FileFilter filter;
        QStringList shown;
        // A file to mark synced after the step's check. It is set once, on alpha-two.md, so the
        // next step repeats "alph" under `pending` and must lose that file although neither search
        // nor filter changed. Going from "alpha-t" back to "al" must bring back alpine.md, which
        // the longer searches had ruled out.
        QString thenSynced;
    } steps[] = {
        {"al", FileFilter::all, {"alpha-one.md", "alpha-two.md", "alpine.md"}},
        {"alp", FileFilter::all, {"alpha-one.md", "alpha-two.md", "alpine.md"}},
        {"alph", FileFilter::pending, {"alpha-one.md", "alpha-two.md"}, "Box/alpha-two.md"},
        {"alph", FileFilter::pending, {"alpha-one.md"}},
        {"alph", FileFilter::all, {"alpha-one.md", "alpha-two.md"}},
        {"alpha-t", FileFilter::pending, {}},
        {"al", FileFilter::pending, {"alpha-one.md", "alpine.md"}},
        {"", FileFilter::pending, {"alpha-one.md", "beta-one.md", "alpine.md"}},
        {"two", FileFilter::synced, {"alpha-two.md"}},
        {"", FileFilter::all, {"alpha-one.md", "alpha-two.md", "beta-one.md", "alpine.md"}},
    };
    for (const auto &[search, filter, shown, thenSynced] : steps) {
        model->search = search;
        model->filter = filter;
        EXPECT_EQ(listed(), shown) << search.toStdString();
        if (!thenSynced.isEmpty())
            manager().markSynced(
                {*std::ranges::find(manager().items.value(), files.path(thenSynced), &DesktopFileItem::id)}, "Library");
    }
}

TEST_F(LocalFilesModelTest, AfterARestartThePageScansOnceAndTheBadgesAreBack)
{
    writeNewestFirst({"Work/a.md", "Work/b.md"});
    authorize("Work");
    manager().markSynced({manager().items.value().first()}, "Library");
    // Dropped before the restart, so the badges seen later can come only from what was saved.
    model.reset();
    restart();
    // The restart itself scans nothing; building the page's model below does.
    EXPECT_TRUE(manager().items.value().isEmpty());

    model = std::make_shared<LocalFilesModel>(app);
    ASSERT_EVENTUALLY(manager().items.value().size() == 2 && !manager().scanning.value());
    EXPECT_EQ(synced(), QStringList{"Work/a.md"});
    // The scan selects what is pending, so the file synced before the restart stays out.
    EXPECT_EQ(manager().selectedIDs.value(), QSet<QString>{files.path("Work/b.md")});
    const auto scanned = manager().folders.value().first().lastScannedAt;
    // A second model finds the folder already scanned. The scan time must stay the same even after
    // pending events have had their chance to start another.
    model = std::make_shared<LocalFilesModel>(app);
    processPendingEvents();
    EXPECT_EQ(manager().folders.value().first().lastScannedAt, scanned);
}

TEST_F(LocalFilesModelTest, TheSourceIsNamedAfterTheOnlyFolder)
{
    EXPECT_EQ(model->primarySourceName(), "Desktop & Local Files");
    files.write("Projects/a.md");
    files.write("Desktop/b.md");
    authorize("Projects");
    EXPECT_EQ(model->primarySourceName(), "Projects");
    await(manager().addFolderURLs({files.path("Desktop")}, true));
    EXPECT_EQ(model->primarySourceName(), "Desktop & Local Files");
    // The last folder is Projects, although Desktop was added after it, since what remains is
    // named as the desktop.
    manager().removeFolder(manager().folders.value().last().id);
    EXPECT_EQ(model->primarySourceName(), "Desktop Files");
}

TEST_F(LocalFilesModelTest, DroppedFilesAreChosenAloneAndDroppedFoldersOnlyScanned)
{
    writeNewestFirst({"Drop/a.md", "Drop/b.md", "Drop/c.md", "Drop/d.md"});
    files.write("Drop/photo.heic");
    files.write("Folder/e.md");

    model->handleDroppedURLs({files.path("Drop/c.md"), files.path("Drop/b.md")});
    ASSERT_EVENTUALLY(!model->infoMessage.value().isEmpty());
    EXPECT_EQ(model->infoMessage.value(), "Selected 2 dropped file(s).");
    // The drop authorises the folder around the files, but a.md and d.md, found by the same scan,
    // stay unselected.
    EXPECT_THAT(manager().selectedIDs.value(), UnorderedElementsAre(files.path("Drop/b.md"), files.path("Drop/c.md")));
    // b.md was dropped second but is the newer of the two, so the list's order decides the
    // preview, not the drop's.
    EXPECT_EQ(model->activeItemID.value(), files.path("Drop/b.md"));

    // Cleared so that a message left by either of the next two drops would be noticed.
    model->infoMessage = Phrase();
    model->handleDroppedURLs({files.path("Folder")});
    ASSERT_EVENTUALLY(manager().folders.value().size() == 2 && !manager().scanning.value());
    const auto lastScan = [&] { return manager().folders.value().last().lastScannedAt; };
    const auto scannedBefore = lastScan();
    // A file of a kind the list does not take leaves no message and no selection. The new scan
    // time is the only sign that the drop was handled, so the test waits for that.
    model->handleDroppedURLs({files.path("Drop/photo.heic")});
    ASSERT_EVENTUALLY(lastScan() != scannedBefore && !manager().scanning.value());
    EXPECT_EQ(model->infoMessage.value(), "");
    EXPECT_EQ(manager().selectedIDs.value().size(), 2);
}

TEST_F(LocalFilesModelTest, OrganisingSendsTheFirstThirtyAndMarksOnlyWhatItSent)
{
    QStringList names;
    // Padded to two digits, giving 01.md to 35.md.
    for (int number = 1; number <= 35; ++number)
        names.append(u"Work/%1.md"_s.arg(number, 2, 10, QChar(u'0')));
    writeNewestFirst(names);
    // Blank text counts as unreadable. Rewriting also makes this the newest file, so it is still
    // among the first thirty.
    files.write("Work/02.md", " \n");
    authorize("Work");
    manager().selectAllVisible(manager().items.value(), 35);
    model->updateCareerMemory = false;

    // The reply is held so that the running state can be checked before the run ends.
    const standin::HeldReply run = service.holdNext(organizeRoute);
    model->runAIOrganize();
    EXPECT_EQ(model->progressMessage.value(), "Extracting 30 local files…");
    ASSERT_EVENTUALLY(run.reached());
    EXPECT_TRUE(model->organizing.value());
    run.release();
    ASSERT_EVENTUALLY(!model->organizing.value());

    const OrganizeContextInput input = sent();
    // Of 35 selected, 30 are taken and the blank one is dropped, which leaves 29 to send.
    EXPECT_EQ(input.files.size(), 29);
    EXPECT_EQ(input.files.first().relativePath, "Work/01.md");
    EXPECT_EQ(input.sourceName, "Work");
    EXPECT_FALSE(input.updateCareerMemory);
    EXPECT_EQ(input.language, "en");
    EXPECT_EQ(model->infoMessage.value(), "Organized 29 knowledge docs (1 unreadable files skipped).");
    EXPECT_EQ(synced().size(), 29);
    EXPECT_FALSE(synced().contains("Work/02.md"));
    // Files that were sent are deselected: 35 − 29 = 6, namely 02.md and 31.md to 35.md.
    EXPECT_EQ(manager().selectedIDs.value().size(), 6);
    ASSERT_TRUE(model->lastResult.value());
    EXPECT_EQ(model->lastResult.value()->folder.title, "Work");
}

TEST_F(LocalFilesModelTest, AFileOfTheSameNameInAnotherFolderIsNotMarkedForOne)
{
    // Both folders are named "docs", so the two files look alike by folder name and relative path.
    // Only the full path, which is the item's id, tells them apart, and marking must go by it. The
    // blank one is not sent and has to stay pending.
    files.write("a/docs/README.md");
    files.write("b/docs/README.md", " \n");
    authorize("a/docs");
    authorize("b/docs");
    manager().selectAllVisible(manager().items.value(), 30);
    ASSERT_EQ(manager().selectedIDs.value().size(), 2);

    finish(&LocalFilesModel::runAIOrganize);
    EXPECT_EQ(sent().files.size(), 1);
    const auto isSynced = [&](const QString &path) {
        return !std::ranges::find(manager().items.value(), files.path(path), &DesktopFileItem::id)->isPending();
    };
    EXPECT_TRUE(isSynced("a/docs/README.md"));
    EXPECT_FALSE(isSynced("b/docs/README.md"));
}

TEST_F(LocalFilesModelTest, AFailedOrganisingRunMarksNothing)
{
    writeNewestFirst({"Work/a.md", "Work/b.md"});
    authorize("Work");
    const struct {
        std::string events;
        // The first stream ends with no `done` event; the second has one, but its payload is not
        // accepted as a result. Both must end in an error, with nothing marked.
        QString error;
    } cases[] = {
        {standin::event("progress", R"({"message": "Filing"})"), "The connection ended before the response completed."},
        {standin::event("done",
             R"({"summary": "s", "folder": {"id": "f", "title": "F"}, "created_docs": [],)"
             R"( "career_memory_updated": false, "created_resumes": []})"),
            "Organize finished without a summary payload. Refresh Knowledge Docs to inspect."},
    };
    for (const auto &[events, error] : cases) {
        // Works in both rounds because the failed run before it left the files pending.
        manager().selectAllPending(30);
        const standin::HeldReply run = service.streamNext(organizeRoute);
        model->runAIOrganize();
        run.send(events);
        run.release();
        ASSERT_EVENTUALLY(!model->organizing.value());
        EXPECT_EQ(model->errorMessage.value(), error);
        EXPECT_EQ(model->infoMessage.value(), "");
        EXPECT_TRUE(synced().isEmpty());
        EXPECT_FALSE(model->lastResult.value());
    }

    files.write("Work/a.md", " \n");
    files.write("Work/b.md", " \n");
    // The files changed on disk after the last scan, so they are scanned again before being
    // selected.
    await(manager().scanAll(false));
    manager().selectAllPending(30);
    finish(&LocalFilesModel::runAIOrganize);
    EXPECT_EQ(model->errorMessage.value(), "No readable text could be extracted from the selected files.");
    // Still the two requests of the rounds above: with no readable text, nothing is sent.
    EXPECT_EQ(service.requestCount(organizeRoute), 2);
}

TEST_F(LocalFilesModelTest, DirectImportSavesEachFileAndMarksWhatWasSaved)
{
    writeNewestFirst({"Work/docs/notes.draft.md", "Work/b.md", "Work/c.md", "Work/d.md"});
    authorize("Work");
    manager().selectAllPending(30);
    // Refuses one request, the first, which is for the newest file, notes.draft.md. The other
    // three must still be saved.
    service.replaceNext(knowledgeRoute, Reply::refusal(500, "Down"));
    model->alsoUploadOriginals = true;
    interfaceLanguage() = u"zh"_s;
    const auto english = qScopeGuard([] { interfaceLanguage() = u"en"_s; });

    finish(&LocalFilesModel::runDirectImport);
    EXPECT_EQ(model->infoMessage.value(), "已直接导入 3 篇知识库文档。");
    EXPECT_THAT(synced(), UnorderedElementsAre("Work/b.md", "Work/c.md", "Work/d.md"));
    EXPECT_EQ(manager().syncedRecords.value().value(files.path("Work/b.md")).targetTitle, "直接导入");
    // Three and not four: the original of a document that could not be saved is not uploaded.
    EXPECT_EQ(service.requestCount(uploadRoute), 3);

    // Only notes.draft.md is still pending, so the last request is certain to be its own.
    manager().selectAllPending(30);
    finish(&LocalFilesModel::runDirectImport);
    const auto saved = json::decode<KnowledgeInput>(service.lastRequest(knowledgeRoute).body);
    // Only the last suffix is taken off, so the dot within the name survives.
    EXPECT_EQ(saved.title, "notes.draft");
    EXPECT_EQ(saved.content, "# notes.draft\n\n> 来源文件：`Work/docs/notes.draft.md`\n\ntext");
    EXPECT_EQ(saved.category, "imported");
    EXPECT_FALSE(saved.parentId);

    // New content makes a synced file pending again after a scan, which gives the last run
    // something to fail on.
    files.write("Work/b.md", "changed");
    await(manager().scanAll(false));
    manager().selectAllPending(30);
    service.replaceAlways(knowledgeRoute, Reply::refusal(500, "Down"));
    finish(&LocalFilesModel::runDirectImport);
    EXPECT_EQ(model->errorMessage.value(), "导入失败，请检查网络连接后重试。");
}

TEST_F(LocalFilesModelTest, TheChatIsSeededWithTheFirstTwelveAndNothingIsMarked)
{
    QStringList names;
    for (int number = 1; number <= 14; ++number)
        names.append(u"Work/%1.md"_s.arg(number, 2, 10, QChar(u'0')));
    writeNewestFirst(names);
    authorize("Work");
    manager().selectAllVisible(manager().items.value(), 30);

    model->sendSelectedToChat();
    EXPECT_EQ(model->progressMessage.value(), "Preparing desktop context for AI Chat…");
    ASSERT_EVENTUALLY(app.section.value() == WorkspaceSection::chat && !model->organizing.value());
    // Of the 14 selected files the chat takes 12, and the prompt names that number rather than the
    // number selected.
    EXPECT_EQ(app.chatSeedDesktopFiles.value().size(), 12);
    EXPECT_EQ(app.chatSeedDesktopSource.value(), "Work");
    EXPECT_EQ(app.chatSeedPrompt.value(),
        "Please review these 12 local files from my desktop, highlight key strengths, "
        "and help organize them into my career library.");
    EXPECT_TRUE(synced().isEmpty());
    // Calling a phrase gives its text; the joined string is empty only if both messages are.
    EXPECT_EQ(model->errorMessage.value()() + model->infoMessage.value()(), "");
}

TEST_F(LocalFilesModelTest, OneKeyServesEveryCopyOfTheSignIn)
{
    service.replaceNext(keyRoute, Reply::refusal(503, "Offline."));
    // A known text on the clipboard shows that the refused attempt left it alone.
    copyToClipboard(u"before"_s);
    model->copyMCPSetupCommand();
    ASSERT_EVENTUALLY(!model->codexBusy.value());
    EXPECT_EQ(model->errorMessage.value(), "Offline.");
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_FALSE(model->showCodexPreview.value());
    EXPECT_TRUE(model->renderedMCPConfig().contains("<你的 qvm_... 密钥>"));

    model->copyMCPSetupCommand();
    ASSERT_EVENTUALLY(!model->codexBusy.value() && model->showCodexPreview.value());
    // The key issued by the second request; what follows must reuse it rather than ask for
    // another.
    const QString key = model->codexApiKey;
    EXPECT_EQ(
        json::decode<JSONValue>(service.lastRequest(keyRoute).body)["name"].string().value_or(""), "Codex MCP macOS");
    EXPECT_TRUE(clipboardText().contains(u"export QUORVANTA_MEMORY_KEY=\"%1\""_s.arg(key)));
    EXPECT_EQ(model->codexKeyPrefix.value(), key.left(8)); // as the service shows it
    EXPECT_EQ(model->infoMessage.value(), "Copied standard MCP setup for Codex CLI.");

    model->mcpClient = MCPClientTarget::stdio;
    model->copyMCPSetupCommand();
    ASSERT_EVENTUALLY(!model->codexBusy.value());
    EXPECT_EQ(model->infoMessage.value(), "Copied standard MCP setup for 本地 Stdio.");

    // A new model on the same sign-in has no key of its own and takes the one kept in the user
    // scope.
    const auto rebuilt = std::make_shared<LocalFilesModel>(app);
    rebuilt->generateAndCopyCodexPrompt();
    ASSERT_EVENTUALLY(!rebuilt->codexBusy.value() && rebuilt->showCodexPreview.value());
    // Twelve characters here against eight above: with no reply from the service to quote, the
    // prefix is cut from the kept key.
    EXPECT_EQ(rebuilt->codexKeyPrefix.value(), key.left(12));
    EXPECT_EQ(clipboardText().count(key), 2);
    // One refused and one granted; the stdio copy and the rebuilt model added none.
    EXPECT_EQ(service.requestCount(keyRoute), 2);

    // Held across the logout so that the scope can still be looked at once the app has let go of
    // it.
    const std::shared_ptr<UserScope> signedIn = app.userScope();
    app.logout();
    EXPECT_FALSE(signedIn->memoryKey);
}

} // namespace
