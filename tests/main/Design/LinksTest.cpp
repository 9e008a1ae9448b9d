/*
 * Runs a table of links through followLink in one window and checks three things for each: the
 * value returned, the dialog shown and what reaches a fake launcher. A row pairs the words of a
 * link and its target with the step expected: open, confirm, tooLong or refused. The rows share
 * the window and the launcher, so each one empties the launcher first and closes its own dialog
 * before the next begins.
 */
#include "Design/Links.h"

#include "Design/Kit.h"
#include "support/FakeDesktop.h"
#include "support/Views.h"

using namespace ui;

namespace {

using Step = LinkPlan::Step;

const QString confirmation = "Open This Link?";
const QString refusal = u"This Link Can’t Be Opened"_s;

struct Case {
    QString words;
    QString target;
    Step step;
    /// What reaches the browser, if not the target as it stands.
    QString handedOver = {};
};

TEST(Links, OpenAtOnceOnlyWhatTheirWordsShowAndRefuseWhatNoBrowserShouldGet)
{
    // The address before the filling has 15 characters, so the whole has exactly 8192, the longest
    // that still opens. The table adds one more character for the shortest that does not.
    const QString longest = u"https://a.test/"_s + QString(8192 - 15, u'a');
    const QList<Case> cases{
        // Words, no words, or the address itself.
        {"Sign in", "https://bank.example/login", Step::open},
        {"", "https://bank.example/login", Step::open},
        {"Node.js 指南", "https://nodejs.org/zh-cn/", Step::open},
        {"https://bank.example/login", "https://bank.example/login", Step::open},
        {u"见 https://bank.example/login。"_s, "https://bank.example/login?from=chat", Step::open},
        {"bank.example", "https://www.bank.example/a", Step::open},
        {"https://en.example/wiki/A_(b)", "https://en.example/wiki/A_(b)", Step::open},
        // Another address than the one it leads to.
        {"https://bank.example/login", "https://elsewhere.test/login", Step::confirm},
        {"bank.example/login", "https://elsewhere.test/", Step::confirm},
        {"Sign in at https://bank.example now", "https://elsewhere.test/", Step::confirm},
        {"www.bank.example", "https://bank.example.elsewhere.test/", Step::confirm},
        {"https://bank.example", "https://bank.example@elsewhere.test/", Step::confirm},
        {"https://bank.example:8443", "https://bank.example/", Step::confirm},
        {"https://bank.example", "mailto:eve@elsewhere.test", Step::confirm},
        {"ada@bank.example", "https://bank.example/", Step::confirm},
        {"ada@bank.example", "mailto:eve@elsewhere.test", Step::confirm},
        // Plain http always asks.
        {"http://plain.example/", "http://plain.example/", Step::confirm},
        {"", "HTTP://plain.example/", Step::confirm, "http://plain.example/"},
        // A mail link keeps its recipients, subject and body.
        {"ada@bank.example",
            "mailto:Ada@Bank.example,bo@bank.example?subject=Hi%20there&attach=/etc/passwd&cc=eve@x.test&BODY=a+b%26c",
            Step::open, "mailto:Ada@Bank.example,bo@bank.example?subject=Hi%20there&BODY=a+b%26c"},
        {"Write to us", "mailto:ada@bank.example?bcc=eve@x.test&to=eve@x.test", Step::open, "mailto:ada@bank.example"},
        // Too long for a browser, or not for one at all.
        {"Long", longest, Step::open},
        {"Long", longest + u'a', Step::tooLong},
        {"x", "javascript:alert(1)", Step::refused},
        {"x", "file:///etc/passwd", Step::refused},
        {"x", "data:text/html,<b>hi</b>", Step::refused},
        {"x", "smb://host/share", Step::refused},
        {"x", "../notes.md", Step::refused},
    };

    FakeLauncher browser;
    WindowDriver window(label("Page").fill());
    for (const Case &each : cases) {
        // Cut to 60 characters, since two of the targets run to more than 8000 and would swamp the
        // message of a failure.
        SCOPED_TRACE((each.words + u" -> "_s + each.target.left(60)).toStdString());
        browser.opened.clear();
        const QUrl handedOver(each.handedOver.isEmpty() ? each.target : each.handedOver);
        // True also for a link that asks first, although nothing has reached the browser by then.
        EXPECT_EQ(followLink(QUrl(each.target), each.words, &window.window()),
            each.step == Step::open || each.step == Step::confirm);

        EXPECT_EQ(window.shows(confirmation), each.step == Step::confirm);
        // For a refused link such as javascript:alert(1) neither title may show; false is the only
        // answer its caller gets.
        EXPECT_EQ(window.shows(refusal), each.step == Step::tooLong);
        // Checked before a button is clicked, so a link that asks must not have been launched yet.
        if (each.step == Step::open)
            EXPECT_EQ(browser.opened, QList{handedOver});
        else
            EXPECT_TRUE(browser.opened.isEmpty());

        if (each.step == Step::confirm) {
            EXPECT_TRUE(window.shows(handedOver.toString(QUrl::FullyEncoded)));
            window.click("Open");
            // The next row looks for the same title in the same window, so this dialog has to be
            // gone by then.
            ASSERT_EVENTUALLY(!window.shows(confirmation));
            EXPECT_EQ(browser.opened, QList{handedOver});
        } else if (each.step == Step::tooLong) {
            // The length of the target, 8192 + 1, with its thousands separated.
            EXPECT_TRUE(window.shows("8,193"));
            window.press(Qt::Key_Escape);
            ASSERT_EVENTUALLY(!window.shows(refusal));
        }
    }
}

} // namespace
