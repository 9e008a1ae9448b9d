#include "ViewerFixture.h"

#include "Platform/Files.h"
#include "support/TestProcess.h"

namespace {

/// LibreOffice need not be installed, so a script takes its place on the search path.
struct QuickLookTest : ViewerFixture {
    QuickLookTest() { qputenv("PATH", QFile::encodeName(files.path("bin"))); }
    ~QuickLookTest() override { qputenv("PATH", searchPath); }

    void installOffice(const QString &script)
    {
        const QString program = files.write("bin/soffice", ("#!/bin/sh\nPATH=/usr/bin:/bin\n" + script).toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }

    const QByteArray searchPath = qgetenv("PATH");
    const QString wordFile = testFile("main/Services/Documents/fixtures/resume.docx");
};

} // namespace

TEST_F(QuickLookTest, AFileIsConvertedOnceWithMacrosSwitchedOff)
{
    installOffice(uR"(grep -q DisableMacrosExecution "${1#*file://}/user/registrymodifications.xcu" || exit 1
                      echo run >> '%1'
                      while [ "$1" != --outdir ]; do shift; done
                      cp '%2' "$2/document.pdf")"_s.arg(
        files.path("runs"), writePdf(files.path("converted.pdf"), {"Converted page"})));
    showFile(wordFile);
    ASSERT_EVENTUALLY(window->shows("Converted page"));
    window->click("Text");
    EXPECT_FALSE(window->shows("Converted page"));
    window->click("Preview");
    ASSERT_EVENTUALLY(window->shows("Converted page"));
    EXPECT_EQ(readFile(files.path("runs")), "run\n");
}

TEST_F(QuickLookTest, WithoutAConversionTheTextIsShownOrItsAbsence)
{
    showFile(files.write("letter.rtf", R"({\rtf1 Dear team})"));
    ASSERT_EVENTUALLY(window->shows("Dear team"));

    installOffice("exit 0");
    showFile(files.write("slides.pptx", "PK\3\4 binary"));
    ASSERT_EVENTUALLY(window->shows("No Preview for This File"));
    EXPECT_FALSE(window->find("Copy Text"));
    window->click("Text");
    EXPECT_TRUE(window->shows("No Extractable Text"));
}
