/*
 * Opens the application's screens and looks through their accessibility trees, in English and in
 * Chinese, for controls that a screen reader could act on but has no name for. `accessibleObjects`
 * supplies the objects, `actionsOf` decides which of them count as controls, and `unnamedControls`
 * returns a description of each one whose name is blank, so a failed comparison says where to
 * look. The last test instead compares the text that is read out for a chat answer, with an
 * application of its own for each language. Both tests change the shared `interfaceLanguage()`, so
 * each first hands its value to a `ScopedLanguage`.
 */
#include "Core/Phrase.h"
#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"
#include "support/Views.h"

#include <QAccessible>

#include <algorithm>

#include <cxxabi.h>

#include <gtest/gtest.h>

namespace {

using enum WorkspaceSection;

struct AccessibleNames : testing::Test, ApplicationFixture {
    AccessibleNames() : ApplicationFixture({.service = {.sampleData = true}}) {}
};

/// What a screen reader on this desktop offers to do with the object: its own actions, and for one that holds a
/// value, raising and lowering it.
QStringList actionsOf(QAccessibleInterface &object)
{
    // Qt returns null for an interface that an object does not support, so both are asked for
    // before use. An object with neither gives an empty list, and `unnamedControls` then passes it
    // over.
    QStringList actions = object.actionInterface() ? object.actionInterface()->actionNames() : QStringList();
    // A scroll bar or slider may list no action of its own; the two added here make it count as a
    // control all the same.
    if (object.valueInterface())
        actions << QAccessibleActionInterface::increaseAction() << QAccessibleActionInterface::decreaseAction();
    return actions;
}

// The class the object has at run time, since `typeid` looks through the reference. A push button
// reads "QPushButton" and not the mangled "11QPushButton".
QString typeName(const QObject &object)
{
    int status = 0;
    // `__cxa_demangle` returns memory from `malloc`, so it must go back through `free` and not
    // `delete`. It returns null when it fails, and the mangled name is then used as it is.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(name ? name.get() : typeid(object).name());
}

/// Enough to find it: what it is, its size, what it offers, and the names of what holds it.
std::string described(QAccessibleInterface &object)
{
    QStringList holders;
    // Nearest holder first, and at most three. A holder without a name still takes one of the
    // places, as "".
    for (QAccessibleInterface *holder = object.parent(); holder && holders.size() < 3; holder = holder->parent())
        holders.append(u"\"%1\""_s.arg(holder->text(QAccessible::Name).simplified().left(30)));
    const QRect bounds = object.rect();
    // An accessible object need not have a QObject behind it, hence the "?". The last two texts go
    // in through one `arg` call, which fills %4 and %5 together, so a "%5" inside an action's name
    // is not taken for a place to fill.
    return u"a %1 of %2x%3 that offers %4, within %5"_s.arg(object.object() ? typeName(*object.object()) : u"?"_s)
        .arg(bounds.width())
        .arg(bounds.height())
        .arg(actionsOf(object).join(u", "_s), holders.join(u" < "_s))
        .toStdString();
}

/// Every object in sight that a screen reader can act on but could only call by its role.
QStringList unnamedControls(QWidget &window)
{
    QStringList found;
    for (QAccessibleInterface *object : accessibleObjects(window)) {
        // Trimmed, so that a name of nothing but spaces counts as no name.
        if (!actionsOf(*object).isEmpty() && object->text(QAccessible::Name).trimmed().isEmpty())
            found.append(QString::fromStdString(described(*object)));
    }
    return found;
}

TEST_F(AccessibleNames, EveryControlOnEveryScreenHasANameInBothLanguages)
{
    struct Screen {
        const char *name;
        WorkspaceSection section;
        QString loaded; // shown once its first loads are in
        // Clicked once the section is set; empty where the section alone brings up the screen.
        // Like `loaded`, it is the English wording, and so fits only while the language is "en".
        QString tab = {};
        LibraryTab library = LibraryTab::documents;
        LibraryDocsSubTab docs = LibraryDocsSubTab::knowledge;
    };
    // With the sample data, so that lists have their cards and long pages their scroll bars.
    const Screen screens[] = {
        {"the chat", chat, "Recent Chats"},
        {"the live interview", live, "Start"},
        {"the jobs", jobs, "Senior Backend Engineer, Ledger"},
        {"the jobs' offers", jobs, "Best Comp", "Offers"},
        {"the jobs' career goal", jobs, "Save Goal", "Career Goal"},
        {"the resumes", resumes, "Backend engineer, payments"},
        {"the mock interviews", interviews, "Leader / Director"},
        {"the career memory", library, "Indexed automatically", {}, LibraryTab::careerMemory},
        {"the recordings", library, "Practice with Imani", {}, LibraryTab::recordings},
        {"the Q&A cards", library, "Leading without a title", {}, LibraryTab::cards},
        {"the knowledge docs", library, "System design"},
        {"the uploaded files", library, "study-guide.md", {}, LibraryTab::documents, LibraryDocsSubTab::files},
        {"the desktop files", library, "Connect & Scan Desktop", {}, LibraryTab::documents,
            LibraryDocsSubTab::localContext},
        {"the story market", stories, "Paper Lantern"},
        {"the open jobs", stories, "Mossgate Health", "Open Jobs"},
        {"the story studio", stories, "Total Earned", "My Stories"},
        {"the career tools' offers", tools, "Best Comp"},
        {"the answers", tools, "AI Feedback", "Answers"},
        {"the goal and plan", tools, "Goal & Plan", "Goal & Plan"},
        {"the settings", settings, "Edit Profile"},
    };
    // Taken before the loop changes the language, and put back by the destructor, so also when a
    // failed assertion ends the test early.
    const ScopedLanguage restore(interfaceLanguage().value());
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.name);
        // The round before ended in Chinese, while the tab and the awaited text are given in
        // English.
        interfaceLanguage() = "en";
        // Set ahead of the section, so that the library opens on the wanted page. Between
        // neighbouring library entries the section stays the same and these two alone change the
        // screen.
        app.libraryTab = screen.library;
        app.libraryDocsSubTab = screen.docs;
        app.section = screen.section;
        if (!screen.tab.isEmpty())
            window.click(screen.tab);
        // Without this wait, a screen that is still empty would have no unnamed control and pass.
        ASSERT_EVENTUALLY(window.shows(screen.loaded));
        // Compared with an empty list, rather than asked whether it is empty, so that a failure
        // prints the descriptions.
        EXPECT_EQ(unnamedControls(window.window()), QStringList());
        // The screen stays open over the switch, so this checks names that changed in place, not
        // those of a screen built in Chinese.
        interfaceLanguage() = "zh";
        EXPECT_EQ(unnamedControls(window.window()), QStringList()) << "in Chinese";
    }

    // What is not a section: the sign-in sheet over the window, and the teleprompter.
    interfaceLanguage() = "en";
    app.section = chat;
    app.showLogin = true;
    ASSERT_EVENTUALLY(window.shows("Continue with Email"));
    EXPECT_EQ(unnamedControls(window.window()), QStringList()) << "signing in";
    app.showLogin = false;
    controller.promptPanel().show();
    // The panel is searched on its own, not through the main window. At least one control has to
    // be there first, or the check below would have nothing to look at.
    ASSERT_EVENTUALLY(std::ranges::any_of(accessibleObjects(controller.promptPanel()),
        [](QAccessibleInterface *object) { return !actionsOf(*object).isEmpty(); }));
    EXPECT_EQ(unnamedControls(controller.promptPanel()), QStringList()) << "the teleprompter";
}

/// What a screen reader reads of the texts in the window, one after another.
QString heardIn(QWidget &window)
{
    QStringList names;
    for (QAccessibleInterface *object : accessibleObjects(window)) {
        // Buttons and fields are left out, so that only running text is compared.
        if (object->role() == QAccessible::StaticText)
            names.append(object->text(QAccessible::Name));
    }
    return names.join(u'\n');
}

// The numbers "1." to "3." are in the expected text, so they must be part of the accessible names
// and not merely drawn. `heardIn` joins names with line breaks, so the same text matches whether
// the answer is one object or one for each line.
TEST(AccessibleAnswers, AreHeardWithTheNumbersOfTheirListsInEitherLanguage)
{
    const ScopedLanguage restore(interfaceLanguage().value());
    const struct {
        standin::Language language;
        QString chat, heard;
    } cases[] = {
        {standin::Language::english, "Follow-ups on the migration",
            "Expect these three follow-ups on your migration:\n"
            "1. How did you know that both systems agreed? Describe the line-by-line comparison.\n"
            "2. What was the way back? The batch stayed runnable for a month.\n"
            "3. What would you do differently? Bring finance in earlier."},
        {standin::Language::chinese, "迁移项目的追问",
            "围绕迁移项目，大概率会有这三个追问：\n1. 怎么确认新旧系统一致？ 讲逐条比对。\n"
            "2. 回滚方案是什么？ 批处理保留了一个月，随时可以切回。\n3. 重来一次会怎么做？ 更早让财务同事参与。"},
    };
    for (const auto &test : cases) {
        const bool chinese = test.language == standin::Language::chinese;
        SCOPED_TRACE(chinese ? "in Chinese" : "in English");
        interfaceLanguage() = chinese ? "zh" : "en";
        // Made after the language is set and gone at the end of the round, so each language gets a
        // fresh window and sample data in that language.
        ApplicationFixture run({.service = {.language = test.language, .sampleData = true}});
        run.window.click(test.chat);
        // Looks for a part, since the window holds other texts as well; a failure prints
        // everything that was heard.
        ASSERT_EVENTUALLY(heardIn(run.window.window()).contains(test.heard))
            << heardIn(run.window.window()).toStdString();
    }
}

} // namespace
