/*
 * Checks how the viewer shows office files: LibreOffice turns them into a PDF whose pages appear,
 * and when that brings nothing, the file's text or a notice takes their place with the reason. The
 * fixture points PATH at a scratch folder where a test can install a script named soffice, and so
 * choose whether the converter delivers, fails, hangs or is missing. One test puts the real PATH
 * back and counts the connections that an installed LibreOffice makes for a document full of
 * links.
 */
#include "ViewerFixture.h"

#include "Core/Worker.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Files.h"
#include "Platform/Programs.h"
#include "support/TestClock.h"
#include "support/TestProcess.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// LibreOffice need not be installed, so a script takes its place on the search path.
struct QuickLookTest : ViewerFixture {
    QuickLookTest() { qputenv("PATH", QFile::encodeName(files.path("bin"))); }
    ~QuickLookTest() override { qputenv("PATH", searchPath); }

    void installOffice(const QString &script)
    {
        // The script inherits a PATH that leads only to the scratch folder, so it sets its own to
        // find grep, cp and sleep.
        const QString program = files.write("bin/soffice", ("#!/bin/sh\nPATH=/usr/bin:/bin\n" + script).toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }

    // Initialised before the constructor's body replaces PATH, so it holds the value that the
    // destructor puts back.
    const QByteArray searchPath = qgetenv("PATH");
    const QString wordFile = testFile("main/Services/Documents/fixtures/resume.docx");
};

} // namespace

TEST_F(QuickLookTest, AFileIsConvertedOnceWithMacrosSwitchedOffWithinTheHelpersMemory)
{
    installOffice(uR"(grep -q DisableMacrosExecution "${1#*file://}/user/registrymodifications.xcu" || exit 1
                      ulimit -d > '%3'
                      echo run >> '%1'
                      while [ "$1" != --outdir ]; do shift; done
                      cp '%2' "$2/document.pdf")"_s.arg(
        files.path("runs"), writePdf(files.path("converted.pdf"), {"Converted page"}), files.path("memory")));
    showFile(wordFile);
    ASSERT_EVENTUALLY(window->shows("Converted page"));
    window->click("Text");
    EXPECT_FALSE(window->shows("Converted page"));
    window->click("Preview");
    ASSERT_EVENTUALLY(window->shows("Converted page"));
    // A second conversion would have added another line, so the return to Preview used the pages
    // already made.
    EXPECT_EQ(readFile(files.path("runs")), "run\n");
    // The shell reports this limit in units of 1024 bytes.
    EXPECT_EQ(readFile(files.path("memory")).trimmed().toLongLong() * 1024, helperMemoryBytes);
}

/// Over the text of a file that has one, or in place of it.
TEST_F(QuickLookTest, WithoutPagesItSaysWhetherLibreOfficeIsMissingFailedOrTookTooLong)
{
    struct Case {
        const char *office;
        const char *english;
        const char *chinese;
    };
    // A null script leaves LibreOffice missing. One that ends with exit 0 but writes no PDF has to
    // count as a failure, just like exit 1.
    const Case cases[] = {
        {nullptr, "LibreOffice is not installed, so its pages can’t be shown.",
            "未安装 LibreOffice，无法显示它的页面。"},
        {"exit 1", "LibreOffice could not read it.", "LibreOffice 无法读取此文件。"},
        {"exit 0", "LibreOffice could not read it.", "LibreOffice 无法读取此文件。"},
        {"exec sleep 600", "LibreOffice took more than a minute to read it.", "LibreOffice 读取此文件超过了一分钟。"},
    };
    int shown = 0;
    for (const auto &[office, english, chinese] : cases) {
        for (const bool hasText : {false, true}) {
            SCOPED_TRACE(u"%1, %2"_s.arg(office ? office : "none", hasText ? "text" : "no text").toStdString());
            // The folder is shared by all cases, so the script of the previous one has to go
            // first.
            QFile::remove(files.path("bin/soffice"));
            if (office)
                installOffice(QString::fromUtf8(office));
            interfaceLanguage() = u"en"_s;
            TestClock clock;
            // The counter gives every round a file not seen before, from slides-1 and letter-2 up
            // to letter-8.
            showFile(hasText ? files.write(u"letter-%1.rtf"_s.arg(++shown), R"({\rtf1 Dear team})")
                             : files.write(u"slides-%1.pptx"_s.arg(++shown), "PK\3\4 binary"));
            if (office && QByteArrayView(office).startsWith("exec sleep")) {
                // The clock may move only once the viewer is waiting on it; a minute that passed
                // earlier would not count towards the time limit. Nobody waits a real minute.
                ASSERT_EVENTUALLY(clock.hasSleeper(std::chrono::minutes(1)));
                clock.advance(std::chrono::minutes(1));
            }
            ASSERT_EVENTUALLY(window->shows(english));
            // The text's view fills in a moment after the line over it, later still on a busy machine.
            if (hasText)
                ASSERT_EVENTUALLY(window->shows("Dear team"));
            else
                EXPECT_FALSE(window->shows("Dear team"));
            EXPECT_EQ(window->shows("No Preview for This File"), !hasText);
            // The language changes under a message already on the screen, which has to follow
            // without the file being opened again.
            interfaceLanguage() = u"zh"_s;
            ASSERT_EVENTUALLY(window->shows(chinese));
        }
    }
}

/// Listens on this machine and counts who calls.
struct Listener : QTcpServer {
    Listener()
    {
        // No port is given, so the system picks a free one, and the test reads it from serverPort.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several connections, so the queue is emptied each time.
            while (QTcpSocket *call = nextPendingConnection()) {
                ++calls;
                // Hanging up at once spares the caller a wait for an answer that never comes.
                call->abort();
                call->deleteLater();
            }
        });
    }

    /// Including those that wait to be taken.
    int callsSoFar()
    {
        processPendingEvents();
        // A timeout of zero asks without waiting. Callers only need to know whether the result is
        // zero.
        return calls + int(waitForNewConnection(0));
    }

    int calls = 0;
};

/// LibreOffice takes a file for what it holds, whatever its name says, so an office file may be any of its formats.
TEST_F(QuickLookTest, LibreOfficeReachesNothingThatADocumentLinksTo)
{
    qputenv("PATH", searchPath);
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    Listener web, ftp;
    const auto picture = [](const QString &address) {
        return uR"(<text:p><draw:frame svg:width="2cm" svg:height="2cm" text:anchor-type="as-char">
            <draw:image xlink:href="%1" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/>
            </draw:frame></text:p>)"_s.arg(address);
    };
    // This is a text document in OpenDocument's single-file XML form under a .docx name. Its two
    // pictures and its section each link to a listener, so following any of them is noticed.
    const QString document = uR"(<?xml version="1.0" encoding="UTF-8"?>
        <office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
            xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
            xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
            xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"
            office:mimetype="application/vnd.oasis.opendocument.text">
        <office:body><office:text><text:p>Linked page</text:p>%1%2
        <text:section text:name="Linked"><text:section-source xlink:href="%3"/></text:section>
        </office:text></office:body></office:document>)"_s.arg(
        picture(u"http://127.0.0.1:%1/picture.png"_s.arg(web.serverPort())),
        picture(u"ftp://127.0.0.1:%1/picture.png"_s.arg(ftp.serverPort())),
        u"http://127.0.0.1:%1/section.odt"_s.arg(web.serverPort()));
    const QString linked = files.write("linked.docx", document.toUtf8());

    // As LibreOffice is by itself, the document reaches both.
    const QStringList arguments{u"-env:UserInstallation="_s + QUrl::fromLocalFile(files.path("profile")).toString(),
        "--headless", "--convert-to", "pdf", "--outdir", files.path("plain"), linked};
    Running plain(onWorker([=] { return runHelperProgram(office, arguments, {.time = 2min}); }));
    EXPECT_TRUE(plain.result(2min).output);
    // These counts are the control: without them, the zeros at the end could just mean that
    // LibreOffice never follows such links.
    EXPECT_GT(web.callsSoFar(), 0);
    EXPECT_GT(ftp.callsSoFar(), 0);
    web.calls = ftp.calls = 0;

    showFile(linked);
    // The page appears only after the conversion, so by then any call it made is there to be
    // counted.
    ASSERT_EVENTUALLY(window->shows("Linked page"));
    EXPECT_EQ(web.callsSoFar(), 0);
    EXPECT_EQ(ftp.callsSoFar(), 0);
}

TEST_F(QuickLookTest, WithoutAConversionTheTextIsShownOrItsAbsence)
{
    // No script has been installed yet, so LibreOffice counts as missing even on a machine that
    // has it.
    showFile(files.write("letter.rtf", R"({\rtf1 Dear team})"));
    ASSERT_EVENTUALLY(window->shows("Dear team"));
    // The line over it says why there are no pages, until the user closes it.
    const QString reason = u"LibreOffice is not installed, so its pages can’t be shown."_s;
    ASSERT_EVENTUALLY(window->shows(reason));
    window->click("Dismiss");
    ASSERT_EVENTUALLY(!window->shows(reason));
    EXPECT_TRUE(window->shows("Dear team"));

    installOffice("exit 0");
    // It starts like the zip archive that a .pptx is but holds nothing else of one, so there is no
    // text to fall back on.
    showFile(files.write("slides.pptx", "PK\3\4 binary"));
    ASSERT_EVENTUALLY(window->shows("No Preview for This File"));
    EXPECT_FALSE(window->find("Copy Text"));
    window->click("Text");
    EXPECT_TRUE(window->shows("No Extractable Text"));
}
