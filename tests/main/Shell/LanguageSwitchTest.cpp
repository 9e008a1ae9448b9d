#include "Core/Phrase.h"
#include "Domain/Job.h"
#include "Domain/Knowledge.h"
#include "Domain/Resume.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Sound/SoundInput.h"
#include "Screens/Panel/LauncherTile.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Services/Sound/AudioPermissionFailure.h"
#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"
#include "support/ScratchFolder.h"
#include "support/ShownDocument.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using enum WorkspaceSection;

struct LanguageSwitch : testing::Test, ApplicationFixture {
    LanguageSwitch() : ApplicationFixture({.service = {.sampleData = true}}) {}
};

/// Over an account that starts empty, for what a test makes itself.
struct LanguageSwitchOfOwnWords : testing::Test, ApplicationFixture {
    /// Away and back, so that the screen is built anew.
    void reopen(WorkspaceSection section)
    {
        app.section = section == WorkspaceSection::settings ? WorkspaceSection::chat : WorkspaceSection::settings;
        processPendingEvents();
        app.section = section;
    }
};

struct Screen {
    const char *name;
    WorkspaceSection section;
    /// Shown once its first loads are in.
    Phrase loaded;
    Phrase tab = {};
    LibraryTab library = LibraryTab::documents;
    LibraryDocsSubTab docs = LibraryDocsSubTab::knowledge;
    bool rightPanel = false;
    /// Typed into the field with this placeholder once the screen is open.
    Phrase searchField = {};
    QString search = {};
};

/// The texts of the window and the names of its controls, in an order that does not depend on the language they are in,
/// once the loads that a screen starts as it opens have all come: when they have stayed the same for a while. With
/// the words of the document page, where the window shows one.
QStringList sortedTexts(const WindowDriver &window, bool withPage = false)
{
    const auto read = [&] {
        QStringList texts = window.texts();
        if (withPage)
            texts.append(u"(page) "_s + pageText(window.window()));
        // And what a screen reader names: the buttons that have only an icon, the fields, the bars.
        for (QAccessibleInterface *object : accessibleObjects(window.window())) {
            if (const QString name = object->text(QAccessible::Name); !name.isEmpty())
                texts.append(u"(named) "_s + name);
        }
        std::ranges::sort(texts);
        return texts;
    };
    QStringList texts = read();
    int unchanged = 0;
    for (int step = 0; step < 50 && unchanged < 3; ++step) {
        std::ignore = waitUntil([] { return false; }, 100ms);
        QStringList again = read();
        unchanged = again == texts ? unchanged + 1 : 0;
        texts = std::move(again);
    }
    return texts;
}

/// What `one` shows that `other` does not, each as often as it is missing.
QStringList missingFrom(const QStringList &one, const QStringList &other)
{
    QStringList missing;
    std::ranges::set_difference(one, other, std::back_inserter(missing));
    return missing;
}

// A screen that is open while the user switches the language shows just what it shows when it is opened in that
// language: no row, subtitle, count or label keeps the words of the language it was built in.
TEST_F(LanguageSwitch, AnOpenScreenShowsWhatItShowsWhenOpenedInTheNewLanguage)
{
    const Phrase editProfile = DesktopL10n::text("profile.editProfile", text("编辑资料", "Edit Profile"));
    // With the sample data, so that lists have their rows. Not the Q&A cards: the service answers their packs in the
    // language asked, so opened anew they list other packs.
    const Screen screens[] = {
        {"the chat", chat, text("最近会话", "Recent Chats")},
        {"the right panel's search", chat, text("Backend engineer, payments", "Backend engineer, payments"), {},
            LibraryTab::documents, LibraryDocsSubTab::knowledge, true,
            text("搜索文件、简历、知识库或桌面文档…", "Search files, resumes, docs, or local files…"), u"e"_s},
        {"the live interview", live, text("开始实时面试", "Start Live")},
        {"the jobs", jobs, text("Senior Backend Engineer, Ledger", "Senior Backend Engineer, Ledger")},
        {"the jobs' offers", jobs, text("最高总包", "Best Comp"), text("Offer 对比", "Offers")},
        {"the jobs' career goal", jobs, text("保存求职目标", "Save Goal"), text("求职目标", "Career Goal")},
        {"the resumes", resumes, text("Backend engineer, payments", "Backend engineer, payments")},
        {"the mock interviews", interviews, text("主管/总监面", "Leader / Director")},
        {"the recordings", library, text("Practice with Imani", "Practice with Imani"), {}, LibraryTab::recordings},
        {"the knowledge docs", library, text("System design", "System design")},
        {"the uploaded files", library, text("study-guide.md", "study-guide.md"), {}, LibraryTab::documents,
            LibraryDocsSubTab::files},
        {"the story market", stories, text("Paper Lantern", "Paper Lantern")},
        {"the open jobs", stories, text("Mossgate Health", "Mossgate Health"), text("招聘职位", "Open Jobs")},
        {"the story studio", stories, text("累计收益", "Total Earned"), text("我的面经", "My Stories")},
        {"the career tools' offers", tools, text("最高总包", "Best Comp")},
        {"the answers", tools, text("AI 诊断反馈", "AI Feedback"), text("回答库与建议", "Answers")},
        {"the goal and plan", tools, text("目标与规划", "Goal & Plan"), text("目标与规划", "Goal & Plan")},
        {"the settings", settings, editProfile},
        // And what opens from a list: clicking its title.
        {"a conversation", chat, text("migration", "migration"),
            text("Follow-ups on the migration", "Follow-ups on the migration")},
        {"a job", jobs, text("Ledger", "Ledger"),
            text("Senior Backend Engineer, Ledger", "Senior Backend Engineer, Ledger")},
        {"a resume", resumes, text("payments", "payments"),
            text("Backend engineer, payments", "Backend engineer, payments")},
        {"a recording", library, text("Imani", "Imani"), text("Practice with Imani", "Practice with Imani"),
            LibraryTab::recordings},
        {"a knowledge doc", library, text("System design", "System design"), text("System design", "System design")},
        {"a story", stories, text("Paper Lantern", "Paper Lantern"), text("Paper Lantern", "Paper Lantern")},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    const auto open = [&](const Screen &screen) {
        // Away and back, so that the screen is built anew.
        app.section = screen.section == settings ? chat : settings;
        processPendingEvents();
        app.libraryTab = screen.library;
        app.libraryDocsSubTab = screen.docs;
        app.rightPanelOpen = screen.rightPanel;
        app.section = screen.section;
        if (!screen.tab().isEmpty())
            window.click(screen.tab());
        ASSERT_EVENTUALLY(window.shows(screen.loaded()));
        if (!screen.search.isEmpty())
            window.fill(screen.searchField(), screen.search);
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.name);
        DesktopL10n::setting() = u"zh"_s;
        open(screen);
        const QStringList openedInChinese = sortedTexts(window);

        DesktopL10n::setting() = u"en"_s;
        const QStringList switchedToEnglish = sortedTexts(window);
        open(screen);
        const QStringList openedInEnglish = sortedTexts(window);
        EXPECT_EQ(missingFrom(switchedToEnglish, openedInEnglish), QStringList()) << "kept after switching to English";
        EXPECT_EQ(missingFrom(openedInEnglish, switchedToEnglish), QStringList()) << "missing after switching";

        DesktopL10n::setting() = u"zh"_s;
        const QStringList switchedToChinese = sortedTexts(window);
        EXPECT_EQ(missingFrom(switchedToChinese, openedInChinese), QStringList()) << "kept after switching to Chinese";
        EXPECT_EQ(missingFrom(openedInChinese, switchedToChinese), QStringList()) << "missing after switching";
    }
}

/// Shows something in the language of the moment, anew each time.
using Showing = std::function<void()>;

/// A state that the program tells of in words, brought about anew.
struct News {
    const char *name;
    Showing show;
};

/// Shows `show` in Chinese, switches live to English and compares with `show` in English, then switches back. A time
/// of day, such as a live hint's, is in no language and differs from one showing to the next, so it is left out.
void expectFollowsASwitch(const WindowDriver &window, const Showing &show, bool withPage = false)
{
    static const QRegularExpression timeOfDay(u"^(\\(named\\) )?\\d\\d:\\d\\d:\\d\\d$"_s);
    const auto sortedWords = [&] {
        QStringList texts = sortedTexts(window, withPage);
        texts.removeIf([](const QString &each) { return timeOfDay.match(each).hasMatch(); });
        return texts;
    };
    DesktopL10n::setting() = u"zh"_s;
    show();
    const QStringList openedInChinese = sortedWords();

    DesktopL10n::setting() = u"en"_s;
    const QStringList switchedToEnglish = sortedWords();
    show();
    const QStringList openedInEnglish = sortedWords();
    EXPECT_EQ(missingFrom(switchedToEnglish, openedInEnglish), QStringList()) << "kept after switching to English";
    EXPECT_EQ(missingFrom(openedInEnglish, switchedToEnglish), QStringList()) << "missing after switching";

    DesktopL10n::setting() = u"zh"_s;
    const QStringList switchedToChinese = sortedWords();
    EXPECT_EQ(missingFrom(switchedToChinese, openedInChinese), QStringList()) << "kept after switching to Chinese";
    EXPECT_EQ(missingFrom(openedInChinese, switchedToChinese), QStringList()) << "missing after switching";
}

// The choices of a list that is open while the user switches the language: a setting's, a picker's, a selector's.
TEST_F(LanguageSwitch, AnOpenListOfChoicesFollowsTheLanguage)
{
    struct List {
        const char *name;
        WorkspaceSection section;
        /// The tab that shows the control, if any, and the control that opens the list.
        Phrase tab;
        Phrase control;
    };
    const List lists[] = {
        {"the theme", settings, {}, DesktopL10n::text("profile.theme", text("主题外观", "Theme"))},
        {"the answer style", settings, {}, text("实时提词回答策略", "Prompt Answer Style")},
        {"the language", settings, {}, DesktopL10n::text("profile.language", text("界面语言", "Language"))},
        {"a picker: the career goal's salary period", tools, text("目标与规划", "Goal & Plan"), text("年薪", "Annual")},
        {"the live interview's jobs", live, {}, text("不限职位", "Any Job")},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    for (const List &list : lists) {
        SCOPED_TRACE(list.name);
        expectFollowsASwitch(window, [&] {
            // Away and back, so that the screen is built anew with the list closed.
            app.section = list.section == settings ? chat : settings;
            processPendingEvents();
            app.section = list.section;
            if (!list.tab.isEmpty())
                window.click(list.tab());
            const qsizetype closed = window.texts().size();
            window.click(list.control());
            ASSERT_EVENTUALLY(window.texts().size() > closed);
        });
    }
}

// The right panel's documents: their titles, the words under them, and what stands in for content that is missing.
TEST_F(LanguageSwitchOfOwnWords, TheRightPanelsDocumentsFollowTheLanguage)
{
    auto &repository = app.api.repository;
    const auto resume = [&](const char *title, const char *content) {
        return RightArtifactKind::resume(await(repository.saveResume({title, content}, {})).id);
    };
    const auto knowledge = [&](const char *title, const char *content, const char *category) {
        return RightArtifactKind::knowledgeDoc(await(repository.saveKnowledge({title, content, category}, {})).id);
    };
    struct Tab {
        const char *name;
        RightArtifactKind kind;
        /// As the program titles it.
        Phrase title;
    };
    const Phrase careerMemory = faceOf(LauncherTile::careerMemory).title;
    const Tab tabs[] = {
        {"a resume", resume("Platform Engineer", "Led the payments team."),
            text("Platform Engineer", "Platform Engineer")},
        {"an empty resume", resume("Blank", " \n"), text("Blank", "Blank")},
        {"a knowledge doc without a category", knowledge("Notes", "Queues", ""), text("Notes", "Notes")},
        {"an empty knowledge doc", knowledge("Empty", "", "Design"), text("Empty", "Empty")},
        {"no career memory yet", RightArtifactKind::careerMemory(), careerMemory},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    const auto opening = [this](Tab tab) -> Showing {
        return [this, tab] {
            const QList<RightArtifactTab> open = app.rightTabs;
            for (const RightArtifactTab &each : open)
                app.closeRightTab(each.id);
            processPendingEvents();
            app.openArtifact(tab.kind, tab.title, u"doc.text"_s);
        };
    };
    for (const Tab &tab : tabs) {
        SCOPED_TRACE(tab.name);
        expectFollowsASwitch(window, opening(tab), true);
    }

    await(app.api.saveCareerMemory(u"Led a team."_s, 0));
    SCOPED_TRACE("a career memory");
    expectFollowsASwitch(window, opening({"", RightArtifactKind::careerMemory(), careerMemory}), true);
}

// What the program says in a page's banners and under a sheet's form follows the language; what the service said
// stays as it was said.
TEST_F(LanguageSwitchOfOwnWords, ThePagesAndSheetsNewsFollowsTheLanguage)
{
    await(app.api.repository.saveResume({u"Platform Engineer"_s, u"Led the payments team."_s}, {}));
    const auto saveResume = [&] {
        reopen(WorkspaceSection::resumes);
        window.click("Platform Engineer");
        window.click(text("保存", "Save")());
    };
    const News news[] = {
        {"a save's notice",
            [&] {
                saveResume();
                ASSERT_EVENTUALLY(window.shows(text("简历已保存并同步。", "Resume saved.")()));
            }},
        {"a failure worded by the program",
            [&] {
                const auto held = service.holdNext("PUT /api/resumes/*");
                saveResume();
                ASSERT_EVENTUALLY(held.reached());
                held.drop();
                ASSERT_EVENTUALLY(window.shows(
                    text("网络连接已中断，请重试。", "The network connection was lost. Please try again.")()));
            }},
        {"a list's failed load",
            [&] {
                const auto held = service.holdNext("GET /api/resumes");
                reopen(WorkspaceSection::resumes);
                ASSERT_EVENTUALLY(held.reached());
                held.drop();
                ASSERT_EVENTUALLY(window.shows(
                    text("网络连接已中断，请重试。", "The network connection was lost. Please try again.")()));
            }},
        {"a failure worded by the service",
            [&] {
                service.replaceNext("PUT /api/resumes/*", standin::Reply::refusal(500, "The archive is down"));
                saveResume();
                ASSERT_EVENTUALLY(window.shows("The archive is down"));
            }},
        {"a sheet's failure",
            [&] {
                reopen(WorkspaceSection::tools);
                window.click(text("录入 Offer", "Add Offer")());
                window.fill(text("公司 *", "Company *")(), "Acme");
                window.fill(text("岗位 *", "Position *")(), "Engineer");
                window.fill(text("年薪 Base", "Base")(), "abc");
                window.click(text("保存", "Save")());
                ASSERT_EVENTUALLY(window.shows(text("「年薪 Base」格式无效，请输入有效数字（如 300000）。",
                    "Invalid number for \"Base\". Please enter digits only.")()));
            }},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    for (const News &each : news) {
        SCOPED_TRACE(each.name);
        expectFollowsASwitch(window, each.show);
    }
}

// What the program says of work under way and of what went wrong, on the screens and in the right panel, follows the
// language; what the service said stays as it was said.
TEST_F(LanguageSwitchOfOwnWords, TheProgressAndFailuresThatTheProgramWordsFollowTheLanguage)
{
    ScratchFolder files;
    const QString notes = files.write("notes.md", "# Notes\n\nQueues and retries.");
    const QString damaged = files.write("damaged.pdf", "%PDF-1.4 and no more");
    const KnowledgeDoc interview =
        await(app.api.repository.saveKnowledge({"Larkspur onsite", "Round one: system design.", "general"}, {}));
    app.user().jobs.saved(await(app.api.repository.saveJob({.title = "Ledger Engineer", .company = "Larkspur"}, {})));
    // The import of a file waits for the service until the next showing, and is then let go.
    std::optional<standin::HeldReply> importing;
    const auto live = [&](bool recorded) {
        app.stop(false);
        app.recordAudio = recorded;
        reopen(WorkspaceSection::live);
        startListening();
    };
    // A question typed on the live screen, whose hint the service refuses so.
    const auto askRefused = [&](standin::Reply refusal) {
        live(false);
        service.replaceNext("POST /api/interviews/live/hint", std::move(refusal));
        window.fill(text("手动输入面试问题，按回车立即获取回答提示…",
                        "Type an interview question and press Return for a hint…")(),
            "Why us?");
        window.press(Qt::Key_Return);
    };
    const Phrase lost = text("网络连接已中断，请重试。", "The network connection was lost. Please try again.");
    const News news[] = {
        {"a drop import's progress",
            [&] {
                app.libraryTab = LibraryTab::documents;
                app.libraryDocsSubTab = LibraryDocsSubTab::knowledge;
                reopen(WorkspaceSection::library);
                if (importing)
                    importing->release();
                service.replaceNext("POST /api/knowledge", standin::Reply::refusal(503, "Not now"));
                importing = service.holdNext("POST /api/knowledge");
                ASSERT_EVENTUALLY(window.find("Larkspur onsite"));
                window.drop("Larkspur onsite", {notes});
                ASSERT_EVENTUALLY(importing->reached());
                ASSERT_TRUE(window.shows(text("正在导入知识库 (1/1)：notes.md", "Importing (1/1): notes.md")()));
            }},
        {"the story editor's parse notice",
            [&] {
                app.section = WorkspaceSection::settings;
                processPendingEvents();
                app.openStoryDraftFromDocument(interview.id);
                ASSERT_EVENTUALLY(window.shows(text("已提取 1 轮", "Extracted 1 round(s)")()));
            }},
        {"a job detail's failed load",
            [&] {
                reopen(WorkspaceSection::jobs);
                service.dropNext("GET /api/jobs/*/capabilities");
                window.click("Ledger Engineer");
                window.click(text("能力清单", "Capabilities")());
                ASSERT_EVENTUALLY(window.shows(lost()));
            }},
        {"a recording that broke off",
            [&] {
                live(true);
                audio->onRecordingFailure(SoundInputError(SoundInputError::Reason::deviceFailed).phrase());
                ASSERT_EVENTUALLY(window.shows(text("音频设备不可用，请检查声音设置后重试。",
                    "The audio device is unavailable. Check your sound settings and try again.")()));
            }},
        {"a session that the microphone was refused to",
            [&] {
                live(false);
                audio->fail(AudioPermissionFailure(AudioPermissionIssue::microphone));
                ASSERT_EVENTUALLY(window.shows(text("请在声音设置中允许 Quorvanta 使用麦克风。",
                    "Please allow Quorvanta to access the microphone in the sound settings.")()));
            }},
        {"a hint that the service refused without a word",
            [&] {
                askRefused(standin::Reply::refusal(500, ""));
                ASSERT_EVENTUALLY(
                    window.shows(text("服务暂不可用，请稍后重试。", "Service unavailable. Please retry.")()));
            }},
        {"a hint that the service refused in its own words",
            [&] {
                askRefused(standin::Reply::refusal(500, "The model rests"));
                ASSERT_EVENTUALLY(window.shows("The model rests"));
            }},
        {"the reason that a document has no text",
            [&] {
                app.stop(false);
                reopen(WorkspaceSection::chat);
                const QList<RightArtifactTab> open = app.rightTabs;
                for (const RightArtifactTab &each : open)
                    app.closeRightTab(each.id);
                processPendingEvents();
                app.openDocumentArtifact(DesktopDocumentSource::localFile(damaged));
                ASSERT_EVENTUALLY(window.find(text("文本", "Text")()));
                window.click(text("文本", "Text")());
                ASSERT_EVENTUALLY(
                    window.shows(text("无法打开 PDF 文件：damaged.pdf", "Could not open PDF: damaged.pdf")()));
            }},
        // Last, for it leaves nobody signed in.
        {"the sign-in screen's notices",
            [&] {
                if (!app.session.value())
                    signIn(service.signIn(service.account.email));
                service.endSessions();
                await(app.refresh());
                ASSERT_EVENTUALLY(
                    window.shows(text("登录已过期，请重新登录。", "Your session expired. Please sign in again.")()));
                window.fill("name@example.com", QString::fromStdString(service.account.email));
                window.click(text("使用邮箱继续", "Continue with Email")());
                ASSERT_EVENTUALLY(
                    window.shows(text("验证码已发送，请查收邮箱。", "Verification code sent to your email.")()));
            }},
    };
    const ScopedLanguage restore(interfaceLanguage().value());
    for (const News &each : news) {
        SCOPED_TRACE(each.name);
        expectFollowsASwitch(window, each.show);
    }
    if (importing)
        importing->release();
}

} // namespace
