/*
 * Shows documents in a window and asks the rendered page, by script, what became of them. A test
 * sets the fixture's properties, which the view is bound to, and then reads the page's HTML or
 * text. Mouse clicks go through the window, and their effect is seen in the fake launcher, the
 * clipboard or the window itself.
 */
#include "Design/Web/WebDocumentView.h"

#include "Design/DesktopAppearance.h"
#include "Design/Web/WebDocumentWidget.h"
#include "Platform/Clipboard.h"
#include "support/FakeDesktop.h"
#include "support/ShownDocument.h"
#include "support/Views.h"

#include <QAccessible>
#include <QApplication>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace {

using Format = PlexoraWebFormat;

struct WebDocumentTest : testing::Test {
    QVariant ask(const QString &script) const { return askPage(window.window(), script); }
    QString shownText() const { return pageText(window.window()); }

    void show(Format as, const QString &source)
    {
        format = as;
        content = source;
    }

    QString html(Format as, const QString &source, const QString &selector = "#container")
    {
        show(as, source);
        return ask(u"document.querySelector('%1').innerHTML"_s.arg(selector)).toString();
    }

    /// With the mouse, as the engine lets nothing else follow a link. It drops clicks until it has painted.
    bool clickUntil(const QString &selector, const std::function<bool()> &hasWorked,
        Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        // The box is in the page's coordinates and is used for the window's as it stands, so the
        // page has to start at the window's top left corner.
        const QVariantMap box =
            ask(u"document.querySelector('%1').getBoundingClientRect().toJSON()"_s.arg(selector)).toMap();
        // The condition is looked at before each click, so one that already holds means no click
        // at all; a caller must clear old results first.
        for (int attempt = 0; attempt < 30 && !hasWorked(); ++attempt) {
            QTest::mouseClick(
                window.window().windowHandle(), button, keys, QPoint(box["x"].toInt() + 5, box["y"].toInt() + 5));
            std::ignore = waitUntil(hasWorked, 1s);
        }
        return hasWorked();
    }

    FakeLauncher desktop;
    QProperty<QString> content;
    QProperty<Format> format{Format::markdown};
    QProperty<QString> name;
    // Last, because its initialiser uses the properties above, and members are built in the order
    // they are declared.
    WindowDriver window{plexoraWebDocumentView(content, {.format = format, .name = name})};
};

} // namespace

TEST_F(WebDocumentTest, RendersMarkdown)
{
    // Rows of a table are fitted to its head: with two columns, `|1|2|3|` loses its 3 and `|4|`
    // gains an empty cell. A link whose address is refused leaves only its words, so
    // `[a](javascript:alert)` gives `a`. Seven hashes, `_e_` and a table of one column stay as
    // typed.
    const std::pair<const char *, const char *> cases[] = {
        {" \n ", R"(<div class="empty">Empty document</div>)"},
        {"## Title ##\r\n####### seven", "<h2>Title</h2>\n<p>####### seven</p>"},
        {"**a** __b__ ~~c~~ *d* _e_\n`**f**`",
            "<p><strong>a</strong> <strong>b</strong> <del>c</del> <em>d</em> _e_<br><code>**f**</code></p>"},
        {"[**`init`**](https://x.test/__init__.py?a=*1*&b=2)",
            R"(<p><a href="https://x.test/__init__.py?a=*1*&amp;b=2"><strong><code>init</code></strong></a></p>)"},
        {"@@TOK0@@ <0> `$&`", "<p>@@TOK0@@ &lt;0&gt; <code>$&amp;</code></p>"},
        {"[a](javascript:alert) [b](../b.md)", "<p>a b</p>"},
        {"[text](https://en.example/wiki/A_(b)) [x](javascript:alert(1)) [y](https://e.example/((c))d)!",
            R"x(<p><a href="https://en.example/wiki/A_(b)">text</a> x <a href="https://e.example/((c))d">y</a>!</p>)x"},
        {"[a](https://e.example/(b) c)", "<p>[a](https://e.example/(b) c)</p>"},
        {"- [x] done\n  * [ ] open\n+ plain\n7) seven",
            R"(<ul><li class="task"><span class="chk done">✓</span>done</li>)"
            R"(<li class="task"><span class="chk"></span>open</li><li>plain</li></ul>)"
            "\n<ol><li>seven</li></ol>"},
        {"text\n> one\n>two\n***", "<p>text</p>\n<blockquote><p>one</p><p>two</p></blockquote>\n<hr>"},
        {"|a|b|\n|:---|---:|\n|1|2|3|\n|4|",
            R"(<div class="table-wrap"><table><thead><tr><th>a</th><th>b</th></tr></thead>)"
            "<tbody><tr><td>1</td><td>2</td></tr><tr><td>4</td><td></td></tr></tbody></table></div>"},
        {"|a|\n|---|", "<p>|a|<br>|---|</p>"},
    };
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(html(Format::markdown, source), expected);
    // Four tildes open the block, so the backticks are text in it, and `~~~ rest` ends it, which
    // leaves `after` out.
    EXPECT_EQ(html(Format::markdown, "~~~~\n```\n  <b>\n~~~ rest\nafter", "pre code"), "```\n  &lt;b&gt;");
}

TEST_F(WebDocumentTest, RendersTablesAndJSON)
{
    // The lone comma makes a row of empty cells, which is dropped, so the quoted row is number 1.
    // It has two cells, so the head, which names one, is filled out with `Col 2`.
    EXPECT_EQ(html(Format::csv, "name\r\n,\n\"a,\n\"\"b\"\"\",c\"d\"\n", "table"),
        R"(<thead><tr><th class="row-num">#</th><th>name</th><th>Col 2</th></tr></thead>)"
        "<tbody><tr><td class=\"row-num\">1</td><td>a,\n\"b\"</td><td>cd</td></tr></tbody>");
    EXPECT_EQ(
        html(Format::tsv, u"a\tb\tc,d\n"_s.repeated(1000), ".meta-pill"), "1000 rows · 3 cols (showing first 400)");
    // The head is one of the 400 rows shown.
    EXPECT_EQ(ask("document.querySelectorAll('tbody tr').length").toInt(), 399);

    // JavaScript's own parser and printer would round the long number, turn 1.10 into 1.1 and put
    // the keys `1` and `2` before `b`; the page must keep them as written.
    show(Format::json, R"({"b":12345678901234567890,"2":[ ],"1":[1.10,"x, [\" y"]})");
    EXPECT_EQ(ask("document.querySelector('pre').textContent").toString(),
        "{\n  \"b\": 12345678901234567890,\n  \"2\": [],\n  \"1\": [\n    1.10,\n    \"x, [\\\" y\"\n  ]\n}");
    EXPECT_EQ(html(Format::json, R"({"a":"<",null -1)", "pre code"),
        R"({<span class="jk">"a":</span><span class="js">"&lt;"</span>,<span class="jb">null</span> )"
        R"(<span class="jn">-1</span>)");
}

TEST_F(WebDocumentTest, NothingInADocumentRunsOrIsFetched)
{
    // Tries to be taken for code in three ways: as markup, as the end of a quoted string in a
    // call, and as the end of a script element.
    const QString attack =
        R"x(<img src=x onerror="window.ran=1">"); window.ran=1; ("</script><script>window.ran=1</script>)x";
    for (const Format each : {Format::markdown, Format::csv, Format::tsv, Format::json, Format::plainText}) {
        show(each, u"%1\n[a](http://x\"onclick=\"window.ran=1)\n```%1\n%1"_s.arg(attack));
        EXPECT_EQ(ask("document.querySelectorAll('#container :is(img, script, [onclick])').length").toInt(), 0);
        // A page that showed nothing would pass the line above, so the source must also be there
        // to read.
        EXPECT_TRUE(shownText().contains("<img src=x"));
    }

    // Were markup to get through all the same, the page's policy would stop it.
    QTcpServer outside;
    ASSERT_TRUE(outside.listen(QHostAddress::LocalHost));
    ask(uR"(container.innerHTML = '<svg onload="window.ran=1"></svg><iframe src="%1"></iframe>';
            fetch('%1').catch(() => window.refused = true))"_s.arg(
        u"http://127.0.0.1:%1/"_s.arg(outside.serverPort())));
    // The refusal is something to wait for; the next line checks what must not have happened,
    // which cannot be waited for.
    ASSERT_EVENTUALLY(ask("window.refused").toBool());
    EXPECT_FALSE(ask("window.ran").toBool() || outside.hasPendingConnections());
}

// Each once kept the page busy for minutes, or had it ask for gigabytes.
TEST_F(WebDocumentTest, ADocumentThatIsMadeToExhaustThePageIsStillShown)
{
    constexpr int many = 170'000;
    // The CSV has 170,001 columns and 400 rows: about 68 million cells, were each row filled out.
    const std::pair<Format, QString> cases[] = {
        {Format::markdown, u"[a ["_s.repeated(many)},
        {Format::markdown, u"[a]("_s.repeated(many)},
        {Format::markdown, u"# a%1"_s.arg(u" "_s.repeated(3 * many))},
        {Format::markdown, u"| "_s.repeated(many) + u"\n---|---\n"_s + u"|\n"_s.repeated(5000)},
        {Format::csv, u"a, "_s.repeated(many) + u"\na"_s.repeated(399)},
        {Format::json, u"["_s.repeated(15'000) + u"]"_s.repeated(15'000)},
        {Format::json, u'"' + uR"(\" )"_s.repeated(many)},
    };
    for (const auto &[as, source] : cases) {
        // `show` sets the format before the source, so the last case's source would otherwise meet
        // the new format first.
        content = QString();
        // With `end` behind them, the heading's spaces are no longer trailing ones. The check
        // looks for the last eight characters of the source in a row, so the nested JSON must come
        // out as typed: indented, each bracket would stand on a line of its own.
        show(as, as == Format::json ? source : source + u"end"_s);
        EXPECT_TRUE(ask("container.textContent").toString().contains(source.right(8))) << source.left(8).toStdString();
    }
}

TEST_F(WebDocumentTest, LinksOpenOutsideAndCodeIsCopied)
{
    for (const QString &address : QStringList{"HTTPS://example.test/a?b=1&c=2", "mailto:ada@example.test"}) {
        desktop.opened.clear();
        show(Format::markdown, u"[link](%1)\n```sh\necho '简历' <x>\n```"_s.arg(address));
        ASSERT_TRUE(clickUntil("a", [&] { return !desktop.opened.isEmpty(); }));
        EXPECT_EQ(desktop.opened.first(), QUrl(address));
    }
    EXPECT_TRUE(clickUntil(".copy-btn", [] { return clipboardText() == "echo '简历' <x>"; }));

    // The page tells the words of the link, and they decide, whichever way it is clicked.
    desktop.opened.clear();
    show(Format::markdown, "[https://bank.example/login](https://elsewhere.test/login)");
    const std::pair<Qt::MouseButton, Qt::KeyboardModifiers> clicks[] = {
        {Qt::LeftButton, {}}, {Qt::LeftButton, Qt::ControlModifier}, {Qt::MiddleButton, {}}};
    for (const auto &[button, keys] : clicks) {
        ASSERT_TRUE(clickUntil("a", [&] { return window.shows("Open This Link?"); }, button, keys));
        EXPECT_TRUE(window.shows("https://elsewhere.test/login"));
        window.click("Cancel");
        // Were the question still up, the next `clickUntil` would find its condition met and never
        // click.
        ASSERT_EVENTUALLY(!window.shows("Open This Link?"));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(WebDocumentTest, FollowsTheThemeAndTheLanguage)
{
    EXPECT_EQ(shownText(), "Empty document");
    // Language and appearance outlive the test, so they are put back even when an assertion leaves
    // it early.
    const auto restore = qScopeGuard([language = interfaceLanguage().value()] {
        interfaceLanguage() = language;
        DesktopAppearance::apply({});
    });
    interfaceLanguage() = "zh";
    DesktopAppearance::apply("dark");
    EXPECT_EQ(shownText(), "暂无内容");
    ASSERT_EVENTUALLY(window.picture().pixel(20, 600) == 0xFF171614);
}

TEST_F(WebDocumentTest, ComesBackAfterItsProcessIsKilled)
{
    show(Format::markdown, "Still here");
    // The mark lives in the page's own memory, so its absence at the end shows that a new page was
    // loaded.
    ask("window.isFirstLife = true");
    const WebDocumentWidget &page = renderedPage(window.window());
    // `kill` with 0 would signal the test's own process group.
    ASSERT_GT(page.processID(), 0);
    ::kill(pid_t(page.processID()), SIGKILL);

    ASSERT_EVENTUALLY(!page.isRendered());
    EXPECT_EQ(shownText(), "Still here");
    EXPECT_FALSE(ask("window.isFirstLife").toBool());
}

// A screen reader calls the document, and the window that the engine draws it in, by the document's name, not by one
// of the engine's own.
TEST_F(WebDocumentTest, IsCalledByItsName)
{
    const ScopedLanguage restore(interfaceLanguage().value());
    show(Format::markdown, "# Heading");
    const WebDocumentWidget &page = renderedPage(window.window());
    const auto names = [&] {
        // The application's windows, then the page and what it holds.
        QStringList names;
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
        for (int index = 0; index < application->childCount(); ++index)
            names.append(application->child(index)->text(QAccessible::Name));
        for (QWidget *widget : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            names.append(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name));
        names.append(
            QAccessible::queryAccessibleInterface(const_cast<WebDocumentWidget *>(&page))->text(QAccessible::Name));
        names.removeAll(QString());
        return names;
    };
    EXPECT_THAT(names(), testing::Each(QString(u"Document Preview"_s)));
    // `Each` holds for an empty list too, so the count shows that there were names to check.
    EXPECT_GE(names().size(), 3);

    name = u"Platform Engineer"_s;
    ASSERT_EVENTUALLY(names().contains(u"Platform Engineer"_s));
    EXPECT_THAT(names(), testing::Each(QString(u"Platform Engineer"_s)));

    // Without a name the document goes by the general one, in the language of the interface.
    name = QString();
    interfaceLanguage() = u"zh"_s;
    ASSERT_EVENTUALLY(names().contains(u"文档预览"_s));
    EXPECT_THAT(names(), testing::Each(QString(u"文档预览"_s)));
}
