#include "Screens/Resumes/ResumesModel.h"

#include "Core/Json.h"
#include "Core/TextRules.h"
#include "Data/QuorvantaRepository.h"
#include "Platform/Files.h"
#include "support/FakeDesktop.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto wordRoute = "POST /api/role-evidence/resume-text";

struct ResumesModelTest : testing::Test, WorkspaceFixture {
    Resume addResume(const QString &title, const QString &content = u"# Me"_s)
    {
        return await(app.api.repository.saveResume({.title = title, .content = content}, {}, app.userID));
    }

    std::shared_ptr<ResumesModel> loadedModel()
    {
        auto model = std::make_shared<ResumesModel>(app);
        EXPECT_TRUE(waitUntil([&] { return !model->resumes.loading.value(); }));
        return model;
    }

    static QStringList titles(const QList<Resume> &resumes)
    {
        QStringList listed;
        for (const Resume &resume : resumes)
            listed.append(resume.title);
        return listed;
    }

    QList<Resume> stored() { return await(app.api.repository.resumes()); }

    FakeFileDialogs dialogs;
    ScratchFolder disk;
};

TEST_F(ResumesModelTest, TheSearchLooksAtTitlesOnlyAndIgnoresCase)
{
    addResume("Backend CV", "# Kafka");
    addResume("Product resume", "# Backend too");
    const auto model = loadedModel();
    const std::pair<QString, QStringList> cases[] = {
        {"   ", {"Product resume", "Backend CV"}},
        {"backend", {"Backend CV"}},
        {" RESUME ", {"Product resume"}},
        {"kafka", {}},
    };
    for (const auto &[search, expected] : cases) {
        model->search = search;
        EXPECT_EQ(titles(model->filteredResumes()), expected) << search.toStdString();
    }
}

TEST_F(ResumesModelTest, AReloadDropsTheOneBeforeItWhoseListWouldBeOlder)
{
    addResume("First");
    const auto model = loadedModel();
    const standin::HeldReply older = service.holdNext("GET /api/resumes");
    model->reload();
    ASSERT_EVENTUALLY(older.reached());
    addResume("Second");
    model->reload();
    ASSERT_EVENTUALLY(older.abandoned() && !model->resumes.loading.value());
    EXPECT_EQ(titles(model->resumes.items()), QStringList({"Second", "First"}));
}

TEST_F(ResumesModelTest, ADraftIsCreatedThenReplacedAndTypingDuringASaveIsKept)
{
    addResume("Older");
    const auto model = loadedModel();
    model->createBlankResume();
    EXPECT_EQ(model->draft.title.value(), "Untitled Resume");
    EXPECT_EQ(model->draft.content.value(), "# seeker\n\n## 工作经历\n- \n\n## 核心项目\n- \n");
    EXPECT_TRUE(model->statusLine().startsWith("Unsaved · "));
    model->draft.title = " \t ";
    EXPECT_FALSE(model->canSave());
    model->draft.title = "\n";
    EXPECT_TRUE(model->canSave());
    model->draft.title = "Mine";

    model->save();
    ASSERT_EVENTUALLY(!model->busy.value() && model->draft.id.value());
    EXPECT_EQ(titles(model->resumes.items()), QStringList({"Mine", "Older"}));
    EXPECT_EQ(model->infoMessage.value(), "Resume saved.");
    EXPECT_TRUE(model->statusLine().startsWith("Updated 20"));
    const QString id = *model->draft.id.value();

    const auto reply = service.holdNext("PUT /api/resumes/*");
    model->draft.content = "# First";
    model->save();
    ASSERT_EVENTUALLY(reply.reached());
    model->draft.content = "# First, then more";
    reply.release();
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_EQ(model->draft.id.value(), id);
    EXPECT_EQ(model->draft.content.value(), "# First, then more");
    EXPECT_EQ(titles(model->resumes.items()).first(), "Mine");
    EXPECT_EQ(service.requestCount("POST /api/resumes"), 2); // "Older", then the draft
    const QList<Resume> onService = stored();
    EXPECT_EQ(std::ranges::find(onService, id, &Resume::id)->content, "# First");
}

TEST_F(ResumesModelTest, ADeleteTakesTheResumeAwayAndAFailedOneKeepsItOpen)
{
    const Resume resume = addResume("Gone soon");
    const auto model = loadedModel();
    model->openResume(resume);
    service.replaceNext("DELETE /api/resumes/*", Reply::refusal(500, "Not now"));
    model->deletePending();
    ASSERT_EVENTUALLY(!model->busy.value() && !model->errorMessage.value().isEmpty());
    EXPECT_TRUE(model->draft.shows(resume.id));
    EXPECT_EQ(model->resumes.items().value().size(), 1);

    model->deletePending();
    ASSERT_EVENTUALLY(!model->busy.value() && model->infoMessage.value() == "Resume deleted.");
    EXPECT_FALSE(model->draft.isOpen.value());
    EXPECT_TRUE(model->resumes.items().value().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ResumesModelTest, AnotherSectionOpensAResumeEvenOneThatIsNotListed)
{
    const Resume listed = addResume("Listed");
    const auto model = loadedModel();
    const Resume later = addResume("Made elsewhere");

    app.openResumes(listed.id);
    ASSERT_EVENTUALLY(model->draft.shows(listed.id));
    EXPECT_EQ(service.requestCount("GET /api/resumes/*"), 0);
    model->draft.close();
    app.openResumes(listed.id);
    ASSERT_EVENTUALLY(model->draft.shows(listed.id));

    app.openResumes(later.id);
    ASSERT_EVENTUALLY(model->draft.shows(later.id));
    EXPECT_EQ(titles(model->resumes.items()).first(), "Made elsewhere");
    EXPECT_FALSE(app.resumeTargetID.value());
}

TEST_F(ResumesModelTest, ExportWritesTheUnsavedTextAndAFailedWriteIsShown)
{
    const auto model = loadedModel();
    model->createBlankResume();
    model->draft.title = "Jane/2025";
    model->draft.content = "# Not saved yet";
    dialogs.answers = {{disk.path("cv.md")}, {disk.path("missing/cv.md")}};

    model->exportMarkdown();
    ASSERT_EVENTUALLY(QFile::exists(disk.path("cv.md")));
    EXPECT_EQ(readFile(disk.path("cv.md")), "# Not saved yet");
    EXPECT_EQ(dialogs.requests.first().suggestedName, "Jane-2025.md");

    model->draft.title = "";
    model->exportMarkdown();
    ASSERT_EVENTUALLY(!model->errorMessage.value().isEmpty());
    EXPECT_EQ(dialogs.requests.last().suggestedName, "resume.md");
}

TEST_F(ResumesModelTest, APickedFileIsImportedAndOneWithoutTextIsRefused)
{
    const auto model = loadedModel();
    QString longText;
    for (int line = 0; longText.size() < 46'000; ++line)
        longText += u"经历 %1\n"_s.arg(line);
    dialogs.answers = {{disk.write("Jane Doe CV.2024.md", longText.toUtf8())}, {disk.write("blank.txt", " \n ")},
        {disk.write("scan.docx", "not a zip")}};

    model->importFile();
    ASSERT_EVENTUALLY(!model->busy.value() && !model->infoMessage.value().isEmpty());
    EXPECT_EQ(model->infoMessage.value(), "Imported resume Jane Doe CV.2024.");
    EXPECT_EQ(model->draft.title.value(), "Jane Doe CV.2024");
    EXPECT_TRUE(model->draft.content.value().endsWith("\n\n[...内容已截断...]"));
    EXPECT_EQ(characterCount(model->draft.content.value()), 45'000 + characterCount(u"\n\n[...内容已截断...]"));

    model->importFile();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Could not extract readable text from the selected file.");

    // The service reads the Word file that cannot be read here, but a blank reading is no resume either.
    service.replaceNext(wordRoute, Reply::json(R"({"text": " \n "})"));
    model->importFile();
    ASSERT_EVENTUALLY(service.requestCount(wordRoute) == 1 && !model->busy.value());
    EXPECT_EQ(model->errorMessage.value(), "Could not extract readable text from the selected file.");
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(ResumesModelTest, AFileThatAPasswordProtectsSaysSoAndIsNotSentToTheService)
{
    const auto model = loadedModel();
    dialogs.answers = {{disk.write("Locked CV.docx", lockedDocx())},
        {disk.write("locked.pdf", readFile(testFile(u"main/Services/Documents/fixtures/locked.pdf"_s)))}};

    model->importFile();
    ASSERT_EVENTUALLY(!model->busy.value() && !model->errorMessage.value().isEmpty());
    EXPECT_EQ(model->errorMessage.value(), "Word document is password-protected: Locked CV.docx");
    model->importFile();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "PDF is password-protected: locked.pdf");

    // A drop of it alone says so too.
    model->importDropped({disk.write("locked.docx", lockedDocx())});
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Word document is password-protected: locked.docx");
    EXPECT_EQ(service.requestCount(wordRoute), 0);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ResumesModelTest, ADropImportsEachFileThatHasTextAndCountsThem)
{
    const auto model = loadedModel();
    service.replaceNext(wordRoute, Reply::json(R"({"text": ""})"));
    const QStringList dropped{disk.write("a.md", "# A"), disk.write("b.docx", "not a zip"),
        disk.write("photo.png", "png"), disk.write("c.txt", "C"), disk.write("d.rtf", "{\\rtf1 D}")};
    model->importDropped(dropped);
    ASSERT_EVENTUALLY(!model->busy.value() && !model->infoMessage.value().isEmpty());
    EXPECT_EQ(model->infoMessage.value(), "Imported 3 resume(s).");
    EXPECT_EQ(titles(model->resumes.items()), QStringList({"d", "c", "a"}));
    EXPECT_EQ(model->draft.title.value(), "d");
    EXPECT_EQ(model->dropProgressMessage.value(), "");

    model->importDropped({disk.write("only.png", "png")});
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Drop PDF, Word, Markdown, or TXT resume files.");
}

} // namespace
