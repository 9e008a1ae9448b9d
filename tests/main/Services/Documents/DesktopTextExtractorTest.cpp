#include "Services/Documents/DesktopTextExtractor.h"

#include "Core/Phrase.h"
#include "Platform/Files.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QStringEncoder>
#include <QtEndian>

#include <zip.h>

using namespace DesktopTextExtractor;

namespace {

const QString notice = "\n\n[...内容已截断...]";

QString fixture(const QString &name)
{
    return testFile("main/Services/Documents/fixtures/" + name);
}

class TextExtractor : public testing::Test {
protected:
    QString textOf(const QString &name, const QByteArray &content, TextLimit limit = contextTextLimit)
    {
        return await(extractText(scratch.write(name, content), limit));
    }

    static QString failureReading(const QString &path) { return failureOf(extractText(path, contextTextLimit)); }

    ScratchFolder scratch;
};

TEST_F(TextExtractor, ReadsWhatAnOfficeSuiteSaved)
{
    const QString expected =
        "林晓的简历\nSenior engineer — “payments” & café 🚀\n负责支付系统的架构设计。\nSee my work.\n"
        "技能\nC++\nSecond page 第二页";
    for (const char *name : {"resume.docx", "resume.doc", "resume.rtf"})
        EXPECT_EQ(await(extractText(fixture(name), contextTextLimit)).replace("\n\n", "\n"), expected) << name;

    const QString pdf = await(extractText(fixture("resume.pdf"), contextTextLimit));
    EXPECT_TRUE(pdf.startsWith("林晓的简历\nSenior engineer")) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith("C++\n\nSecond page 第二页")) << pdf.toStdString();

    const QString unnamed = scratch.write("download", readFile(fixture("resume.docx")));
    EXPECT_EQ(await(extractText(unnamed, {.maxChars = 2}, "DOCX")), "林晓");
}

TEST_F(TextExtractor, ReadsTheFirstFiftyPagesOfAPdfAndSkipsBlankOnes)
{
    QStringList pages;
    for (int page = 1; page <= 60; ++page)
        pages << (page == 2 ? QString() : "P" + QString::number(page));
    const QString path = writePdf(scratch.path("REPORT.PDF"), pages);

    const QString all = await(extractText(path, contextTextLimit));
    EXPECT_TRUE(all.startsWith("P1\n\nP3\n\n") && all.endsWith("P49\n\nP50")) << all.toStdString();
    EXPECT_EQ(await(extractText(path, {5, true})), "P1\n\nP" + notice);
    EXPECT_EQ(await(extractText(writePdf(scratch.path("blank.pdf"), {"", ""}), contextTextLimit)), "");
}

TEST_F(TextExtractor, TellsALockedPdfFromABrokenOne)
{
    const QString broken = scratch.write("broken.pdf", readFile(fixture("resume.pdf"), 600));
    EXPECT_EQ(failureReading(fixture("locked.pdf")), "PDF is password-protected: locked.pdf");
    EXPECT_EQ(failureReading(broken), "Could not open PDF: broken.pdf");

    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(failureReading(fixture("locked.pdf")), "PDF 已加密，请先解密后再读取：locked.pdf");
    EXPECT_EQ(failureReading(broken), "无法打开 PDF 文件：broken.pdf");
}

TEST_F(TextExtractor, GivesUpOnASmallPdfThatUnfoldsIntoGigabytes)
{
    const QString bomb = scratch.write("bomb.pdf", onePagePdf(QByteArray("(a)Tj ").repeated(4'000'000)));
    EXPECT_EQ(failureReading(bomb), "The PDF is too large to read its text within the memory allowed: bomb.pdf");
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(failureReading(bomb), "PDF 过大，读取它的文字所需的内存超出限度：bomb.pdf");
}

TEST_F(TextExtractor, DecodesPlainText)
{
    const QString sample = "简历 résumé";
    const auto encoded = [&](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding)(sample));
    };
    const std::pair<QByteArray, QString> cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF" + sample.toUtf8(), sample},
        {"\xFF\xFE" + encoded(QStringConverter::Utf16LE), sample},
        {"\xFE\xFF" + encoded(QStringConverter::Utf16BE), sample},
        {encoded(QStringConverter::Utf16LE), sample},
        {encoded(QStringConverter::Utf16BE), sample},
        {"caf\xE9 noir!", "caf\uFFFD noir!"},
        {QByteArray(" \n a\r\nb\rc") + '\0' + "d \n", "a\nb\ncd"},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(textOf("notes", bytes), expected) << bytes.toHex().constData();
}

TEST_F(TextExtractor, CutsAtWholeCharacters)
{
    const QString family = "👨‍👩‍👧";
    EXPECT_EQ(normalize("a" + family + " ", {2, true}), "a" + family);
    EXPECT_EQ(normalize("a" + family + "b", {2, true}), "a" + family + notice);
    EXPECT_EQ(normalize("a b", {2, false}), "a ");

    // Long enough to be decoded in parts, none of which may end the text early.
    EXPECT_EQ(textOf("a.txt", family.repeated(100'000).toUtf8()), family.repeated(45'000) + notice);
    const QByteArray blank(1'000'000, ' ');
    EXPECT_EQ(textOf("b.txt", blank + "abc" + blank, {3, true}), "abc");
    EXPECT_EQ(textOf("c.txt", "abc" + blank + "d", {3, true}), "abc" + notice);
}

TEST_F(TextExtractor, StripsOnlyTheStartOfLongHtml)
{
    EXPECT_EQ(textOf("page.HTM", "<p>a</p><p>b</p><p>c</p>", {16, true}), "a\n b");
}

TEST_F(TextExtractor, NeitherBlocksOnAPipeNorReadsAHugeFileWhole)
{
    for (const char *name : {"pipe.txt", "pipe.pdf", "pipe.docx"})
        EXPECT_TRUE(failureReading(scratch.makePipe(name)).contains(name));
    EXPECT_TRUE(failureReading(scratch.path("gone.md")).contains("gone.md"));

    constexpr qint64 terabyte = 1LL << 40;
    EXPECT_EQ(await(extractText(scratch.writeSparse("film.mov", terabyte), contextTextLimit)), "");
    EXPECT_TRUE(failureReading(scratch.writeSparse("huge.rtf", terabyte)).contains("too large"));
}

TEST_F(TextExtractor, RefusesTruncatedDocuments)
{
    for (const char *name : {"resume.docx", "resume.doc", "resume.rtf"}) {
        const QByteArray whole = readFile(fixture(name));
        for (const qsizetype length : {qsizetype(0), whole.size() / 2})
            EXPECT_TRUE(failureReading(scratch.write(name, whole.first(length))).contains("damaged")) << name;
    }
}

TEST_F(TextExtractor, ReadsAnRtfFileOfRawBig5TextWhoseSecondByteIsABrace)
{
    // 逢 B3 7B and 許 B3 5C, as a writer of raw text leaves them.
    EXPECT_EQ(textOf("notes.rtf", "{\\rtf1\\ansi\\ansicpg950 \xb3\x7b\xb3\x5c}"), "逢許");
}

TEST_F(TextExtractor, RefusesAWordFileWhoseSectorsRunInACircle)
{
    QByteArray bytes = readFile(fixture("resume.doc"));
    const auto directorySector = qFromLittleEndian<quint32>(bytes.constData() + 48);
    const auto tableSector = qFromLittleEndian<quint32>(bytes.constData() + 76);
    qToLittleEndian(directorySector, bytes.data() + (tableSector + 1) * 512 + directorySector * 4);
    EXPECT_TRUE(failureReading(scratch.write("circle.doc", bytes)).contains("damaged"));
}

TEST_F(TextExtractor, RefusesAZipBomb)
{
    const QByteArray markup = "<document>" + QByteArray(65 << 20, ' ') + "</document>";
    const QString path = scratch.path("bomb.docx");
    zip_t *archive = zip_open(qPrintable(path), ZIP_CREATE, nullptr);
    zip_file_add(archive, "word/document.xml", zip_source_buffer(archive, markup.data(), markup.size(), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    EXPECT_TRUE(failureReading(path).contains("damaged"));
}

} // namespace
