#include "Core/Phrase.h"
#include "Localisation/DesktopL10n.h"
#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"

#include <algorithm>

namespace {

using enum WorkspaceSection;

struct LanguageSwitch : testing::Test, ApplicationFixture {
    LanguageSwitch() : ApplicationFixture({.service = {.sampleData = true}}) {}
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
/// once the loads that a screen starts as it opens have all come: when they have stayed the same for a while.
QStringList sortedTexts(const WindowDriver &window)
{
    const auto read = [&] {
        QStringList texts = window.texts();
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

} // namespace
