#include "Services/Documents/DesktopTextExtractor.h"

#include "Core/Json.h"
#include "Core/Phrase.h"
#include "Platform/Files.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QtEndian>

#include <zip.h>

#include <map>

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

/// Small files that each hold one thing, as Word writes it; word/make.py writes them and the .doc of each.
struct WordSample {
    const char *name;
    QString text;
};

const QString wholeResume = "Jane Doe\tSenior Software Engineer\n\n"
                            "Software engineer who builds desktop tools[1].\n+86 138 0013 8000\njane.doe@example.com\n"
                            "1 Experience\n1.1 Quorvanta\nLed the viewer, and its tests.\n2 Skills\n"
                            "• C++ and Qt\n• 中文与英文\n\n"
                            "[1] Since 2019.\n\n"
                            "References on request";

const QString symbols = "1 Mx → 10−8 Wb = 10−8 V·s\n1 Oe → 10³/(4π) A/m, α ≥ 0\n"
                        "☎ +86 138 0013 8000 ✉ jane.doe@example.com ✓ Mandarin\n★★ Rated\n"
                        "☞ Led the team\n✓ Shipped\n➢ On time\n❖ Under budget\n→ Next\n• Plain";

const WordSample wordSamples[] = {
    {"header-footer", "Jane Doe\n\nSoftware engineer with ten years of experience.\n\njane.doe@example.com"},
    {"footnotes",
        "Led the migration[1] and cut costs[2] by half.\n\n[1] In 2021, with a team of four.\n[2] Measured over a "
        "year."},
    {"text-box", "plain\nfirst\nsecond\nafter"},
    {"box-only", "Jane Doe\n+86 138 0013 8000"},
    {"tracked-changes", "Kept words, and more.\n Stays here.\nThen an insertion that stays.\nA moved passage."},
    {"outline",
        "1 Experience\n1.1 Quorvanta\n1.1.1 Built the document viewer\nShipped to ten thousand users.\n"
        "2 Skills\n• C++\n• Qt"},
    {"list-formats", "c) a\n(i) b\n(ii) c\nd) d\n(i) e\nI. f\n01g\n一、h\nd.1 i\ng) j"},
    {"whole-resume", wholeResume},
    {"symbols", symbols},
    {"drop-caps", "Dropcaps\nDrop caps are used to begin a chapter.\nI. INTRODUCTION\nTHIS document is a template."},
    // A label is cut where no list's needs to be.
    {"long-level-text", "1" + QString(31, u'=') + " a\n1.1 b\n2" + QString(31, u'=') + " c\n2.1 d"},
    // A level that a deeper one shows before any paragraph of it begins with that number.
    {"deeper-first", "1.1 Alpha\n2 Beta\n2.1 Gamma\n3 Delta\n3.1.1 Epsilon\n3.2 Zeta"},
    {"unnumbered-heading", "Introduction\n1.1 Terminology\n2 Word Styles\n2.1 Overall Style\n3 References"},
    // Characters that only their character or paragraph style, or the one that it is based on, sets in a symbol font;
    // a run in a font of its own shows as typed.
    {"style-symbols",
        "\u260E +86 138 0013 8000 \u2709 jane.doe@example.com\n\u03B1 + \u03B2 \u2192 \u03B3 (alpha + beta)\n"
        "\u03C0 \u03C1\nPlain"},
    // Hidden text is left out as Word leaves it out, and a paragraph whose mark is hidden runs on into the next.
    {"hidden-text",
        "Jane Doe\n\nLorem ipsum dolor sit amet. Consectetur adipiscing elit.\nSed do eiusmod incididunt.\n"
        "but this shows. Ut labore[1] et dolore.\n\n[1] Seen, seen."},
    // A level without a start begins at 0, and one that a paragraph skips over is begun by it.
    {"skipped-levels", "A. Alpha\ni. one\nii. two\na. first\nb. second\n2. Next\n0 zeroth\n1 first"},
    // A phonetic guide's base, without its reading.
    {"phonetic-guide", "住所：東京都\n林晓 Lin Xiao"},
    {"macro-button", "[Document Title]\n\nDate: [Alt+R for Date]\n[Click here and type your name].\nPage 1"},
    {"japanese-resume",
        "[Document Title]\n\n履歴書　[Alt+R for Date]\n氏名：林暁　現住所：東京都\nSenior engineer, payments. \n1 "
        "職歴\n"
        "1.1.1 Quorvanta\n1.1.2 Plexa\n1.2 学歴\n2 資格"},
};

/// The .doc that LibreOffice makes of each .docx reads the same, and so does the RTF of those that rtf/make.py saves.
TEST_F(TextExtractor, ReadsEveryStoryOfAWordFileOnceAndNoDeletedText)
{
    const QStringList savedAsRtf = {"header-footer", "footnotes", "text-box", "box-only", "outline", "deeper-first",
        "unnumbered-heading", "whole-resume", "drop-caps", "style-symbols"};
    for (const auto &[name, expected] : wordSamples) {
        QStringList files = {u"word/"_s + name + u".docx"_s, u"word/"_s + name + u".doc"_s};
        if (savedAsRtf.contains(name))
            files << u"rtf/"_s + name + u".rtf"_s;
        for (const QString &file : files)
            EXPECT_EQ(await(extractText(fixture(file), contextTextLimit)), expected) << file.toStdString();
    }
    // Word keeps a character inserted from a symbol font as a placeholder whose properties name the font and the code.
    EXPECT_EQ(await(extractText(fixture("word/inserted-symbols.doc"), contextTextLimit)), symbols);
}

/// Files as Word 6.0 and Word 95 save them, which word/make-old.py writes: text in the code page of its font or its
/// language, counted in bytes; headers and footers only as the sections have them; numbers that each paragraph
/// describes; pieces of a quick save.
TEST_F(TextExtractor, ReadsWhatWord6AndWord95Saved)
{
    const WordSample samples[] = {
        {"old-english", "Jane Doe\nSenior engineer — “payments” & café, 10€.\nSkills: C++, Qt,\nSee my work"},
        {"old-russian", "Иван Петров\nОпыт работы: 10 лет"},
        {"old-russian-style", "Resume\nИван Петров\nОпыт работы: 10 лет"},
        {"old-chinese", "林曉的履歷\n資深工程師, C++"},
        {"old-french-czech", "Élève à Noël, Příliš žluťoučký kůň"},
        {"old-header-footer",
            "Jane Doe\n\nLed the migration[1] and cut costs[2] by half.\n\n[1] In 2021, with a team of four.\n"
            "[2] Measured over a year.\n\njane.doe@example.com"},
        {"old-lists", "1. Alpha\n2. Beta\nPlain\n1. Gamma\n2. Delta\n• Bullet\n1. Deep\n1.a) Deeper\n2. Deep again"},
        {"old-quick-save", "First written line.\nA line added later.\nThe last line."},
    };
    for (const auto &[name, expected] : samples) {
        const QString path = fixture(u"word/"_s + name + u".doc"_s);
        EXPECT_EQ(await(extractText(path, contextTextLimit)), expected) << name;
        EXPECT_EQ(await(extractText(path, {.maxChars = 4, .appendTruncationNotice = true})), expected.left(4) + notice)
            << name;
    }
}

TEST_F(TextExtractor, NamesTheKindOfAFileNamedDocThatNoWordFrom6OnWrote)
{
    QByteArray word6 = readFile(fixture("word/old-english.doc"));
    QByteArray word2 = "\xDB\xA5\x2D\x00" + QByteArray(1020, '\0');
    const QByteArray xml = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n"
                           "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
                           "<w:body><w:p><w:r><w:t>Jane</w:t></w:r></w:p></w:body></w:wordDocument>";
    const QByteArray wordPerfect = "\xFFWPC\x10\x00\x00\x00\x01\x0A" + QByteArray(500, '\0');
    // A block of a version before Word 6.0's.
    qToLittleEndian<quint16>(100, word6.data() + 512 + 2);
    const std::pair<QString, QString> cases[] = {
        {scratch.write("old.doc", word2),
            "“old.doc” was saved by a version of Word too old to read; save it again as .docx."},
        {scratch.write("older.doc", word6),
            "“older.doc” was saved by a version of Word too old to read; save it again as .docx."},
        {scratch.write("xml.doc", xml),
            "“xml.doc” is a Word 2003 XML document, which cannot be read; save it again as .docx."},
        {scratch.write("wp.doc", wordPerfect),
            "“wp.doc” is a WordPerfect document, which cannot be read; save it again as .docx."},
    };
    for (const auto &[path, message] : cases)
        EXPECT_EQ(failureReading(path), message);

    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(
        failureReading(cases[0].first), "“old.doc”由过旧的 Word 版本保存，无法读取；请用 Word 另存为 .docx 后再试。");
    EXPECT_EQ(
        failureReading(cases[2].first), "“xml.doc”是 Word 2003 XML 文档，无法读取；请用 Word 另存为 .docx 后再试。");
    EXPECT_EQ(failureReading(cases[3].first), "“wp.doc”是 WordPerfect 文档，无法读取；请另存为 .docx 后再试。");
}

/// A file named .doc that holds another format that Word opens, as programs that save "as Word" write them (an RTF
/// file, a .docx, a web page, or one saved whole as a MIME message), reads as what it holds.
TEST_F(TextExtractor, ReadsAFileNamedDocAsWhatItHolds)
{
    const QByteArray rtf = "{\\rtf1\\ansi Jane Doe\\par Senior engineer}";
    const QByteArray page =
        "\xEF\xBB\xBF\n<html xmlns:w=\"urn:schemas-microsoft-com:office:word\"><body><p>Jane Doe</p>"
        "<p>Senior engineer &amp; team lead</p></body></html>";
    const QByteArray message = "MIME-Version: 1.0\r\nContent-Type: text/html; charset=\"utf-8\"\r\n"
                               "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                               "<html><body><p>Lin Xiao =E2=80=94 engineer</p></body></html>\r\n";
    const std::pair<QByteArray, QString> cases[] = {
        {rtf, scratch.write("written.rtf", rtf)},
        {readFile(fixture("word/whole-resume.docx")), fixture("word/whole-resume.docx")},
        {page, scratch.write("page.html", page)},
    };
    for (const auto &[bytes, original] : cases) {
        const QString renamed = scratch.write("resume.doc", bytes);
        EXPECT_EQ(await(extractText(renamed, contextTextLimit)), await(extractText(original, contextTextLimit)))
            << original.toStdString();
    }
    EXPECT_EQ(await(extractText(scratch.write("saved.doc", message), contextTextLimit)), "Lin Xiao — engineer");
    // A Word 97 file still reads as one.
    EXPECT_EQ(
        await(extractText(scratch.write("copy.doc", readFile(fixture("word/whole-resume.doc"))), contextTextLimit)),
        await(extractText(fixture("word/whole-resume.doc"), contextTextLimit)));
}

/// A web page that a .docx holds as a chunk of its own reads in place: as it is, and saved whole as a MIME message,
/// quoted-printable in GB2312 and base64 in UTF-8.
TEST_F(TextExtractor, ReadsTheWebPagesThatADocxShowsInPlace)
{
    EXPECT_EQ(await(extractText(fixture("word/alt-chunk.docx"), contextTextLimit)),
        "Before\nJane Doe\nSenior engineer & team lead\nC++\nQt\n"
        "林晓，高级工程师。负责支付系统的架构设计，带领八人团队完成了三次大规模迁移，并把成本降低了一半。\nBetween\n"
        "Lin Xiao — “payments”, 支付\nAfter");
}

TEST_F(TextExtractor, ReadsTheBeginningOfADocWhoseListLevelTextIsAsLongAsAFileOfItsOwn)
{
    // The binary format allows 65,535 characters; each of these paragraphs would take 30,000 of them.
    const QString text = textOf("labels.doc", numberedDoc(3000, 30'000));
    const QString label = QString(31, u'=') + u' ';
    EXPECT_TRUE(text.startsWith("1" + label + "Paragraph 1\n2" + label + "Paragraph 2\n"))
        << text.left(80).toStdString();
    EXPECT_EQ(text.size(), 45'000 + notice.size());
    EXPECT_TRUE(text.endsWith(notice));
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
    // A first page that holds just the characters asked for is not all there is.
    EXPECT_EQ(await(extractText(writePdf(scratch.path("two.pdf"), {"abcd", "efgh"}), {4, true})), "abcd" + notice);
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

TEST_F(TextExtractor, SaysThatAWordFileIsProtectedByAPassword)
{
    // A .doc says so in its information block; a .docx is then a compound file that holds the encrypted archive.
    QByteArray doc = readFile(fixture("resume.doc"));
    const qsizetype block = doc.indexOf("\xEC\xA5", 512);
    ASSERT_GT(block, 0);
    doc[block + 0x0B] = char(doc[block + 0x0B] | 0x01);
    const QString lockedDoc = scratch.write("locked.doc", doc);
    const QString lockedArchive = scratch.write("locked.docx", lockedDocx());
    // Only both streams say so.
    const QString halfDocx = scratch.write("half.docx", compoundFile({{u"EncryptedPackage"_s, QByteArray(9, 'p')}}));

    EXPECT_EQ(failureReading(lockedDoc), "Word document is password-protected: locked.doc");
    EXPECT_EQ(failureReading(lockedArchive), "Word document is password-protected: locked.docx");
    EXPECT_TRUE(failureReading(halfDocx).contains("damaged"));
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(failureReading(lockedDoc), "Word 文档已加密，请先解密后再读取：locked.doc");
    EXPECT_EQ(failureReading(lockedArchive), "Word 文档已加密，请先解密后再读取：locked.docx");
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
        {"caf\xE9 noir!", "café noir!"},
        {"\xEF\xBB\xBF"
         "caf\xE9",
            "caf\uFFFD"},
        {QByteArray(" \n a\r\nb\rc") + '\0' + "d \n", "a\nb\ncd"},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(textOf("notes", bytes), expected) << bytes.toHex().constData();
}

/// Each file as an editor or a spreadsheet saves it in a legacy encoding, and the text that it was written from.
TEST_F(TextExtractor, ReadsTextInTheEncodingThatItIsWrittenIn)
{
    const auto texts = json::decode<QMap<QString, QString>>(readFile(fixture("text/texts.json")));
    ASSERT_GT(texts.size(), 15);
    for (const auto &[name, text] : texts.asKeyValueRange())
        EXPECT_EQ(await(extractText(fixture("text/" + name), {.maxChars = 512'000})), text) << name.toStdString();

    // Decoded a longer beginning at a time, and cut where the limit falls.
    const QString letter = texts["gbk-letter.md"] + "\n";
    const QByteArray letters = readFile(fixture("text/gbk-letter.md")).repeated(5000);
    EXPECT_EQ(textOf("letters.txt", letters), letter.repeated(5000).first(45'000) + notice);
    // A UTF-8 file with one stray byte is still UTF-8.
    EXPECT_EQ(textOf("stray.txt", letter.repeated(10).toUtf8() + "\xFF"), letter.repeated(10) + "\uFFFD");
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
    // The limit counts the text, not the markup.
    EXPECT_EQ(textOf("page.HTM", "<p>a</p><p>b</p><p>c</p>", {16, true}), "a\n b\n c");
    EXPECT_EQ(textOf("long.html", "<p>" + QByteArray("word ").repeated(1'000'000), {5, true}), "word " + notice);

    // Where a beginning read first is cut inside a script or a tag, none of either shows.
    const QByteArray script = "<script>" + QByteArray(300'000, 'x') + "</script>";
    EXPECT_EQ(textOf("script.html", "<p>a</p>" + script + "<p>b</p>", {5, true}), "a\n  b");
    const QByteArray tag = "<p class=" + QByteArray(300'000, 'x') + ">";
    EXPECT_EQ(textOf("tag.html", QByteArray(1000, 'a') + tag + "<p>b</p>", {2000, true}), QString(1000, u'a') + "  b");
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

TEST_F(TextExtractor, ReadsAWordFileWhoseStreamsOrSideStructuresAreAsNoWriterShouldLeaveThem)
{
    // word/damage.py damages a copy of the whole resume for each.
    const QString withoutHeaders =
        QString(wholeResume).remove("Jane Doe\tSenior Software Engineer\n\n").remove("\n\nReferences on request");
    const WordSample samples[] = {
        {"damaged-stream-names", wholeResume},
        {"damaged-header-order", withoutHeaders},
        {"damaged-style-length", wholeResume},
        {"damaged-list-overrides", wholeResume},
        {"damaged-run-properties", wholeResume},
    };
    for (const auto &[name, text] : samples)
        EXPECT_EQ(await(extractText(fixture(u"word/"_s + name + u".doc"_s), contextTextLimit)), text) << name;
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

void writeArchive(const QString &path, const std::map<const char *, QByteArray> &files)
{
    zip_t *archive = zip_open(qPrintable(path), ZIP_CREATE, nullptr);
    for (const auto &[name, content] : files)
        zip_file_add(archive, name, zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(TextExtractor, RefusesAZipBomb)
{
    const QString path = scratch.path("bomb.docx");
    writeArchive(path, {{"word/document.xml", "<document>" + QByteArray(65 << 20, ' ') + "</document>"}});

    EXPECT_TRUE(failureReading(path).contains("damaged"));
}

/// One letter and a million combining marks are one character: each reader stops, and the text is cut, where the
/// characters take eight code units on average.
TEST_F(TextExtractor, EveryFormatCutsTextOfCombiningMarks)
{
    const QString marks = u"a"_s + QString(1'000'000, QChar(0x0301));
    const QString docx = scratch.path("marks.docx");
    writeArchive(docx,
        {{"word/document.xml",
            "<w:document><w:body><w:p><w:r><w:t>" + marks.toUtf8() + "</w:t></w:r></w:p></w:body></w:document>"}});
    const std::pair<QString, const char *> files[] = {
        {scratch.write("marks.txt", marks.toUtf8()), "txt"},
        {scratch.write("marks.html", "<p>" + marks.toUtf8() + "</p>"), "html"},
        {scratch.write("marks.rtf", "{\\rtf1\\ansi a" + QByteArray("\\u769?").repeated(1'000'000) + "}"), "rtf"},
        {docx, "docx"},
    };
    for (const auto &[path, format] : files) {
        EXPECT_TRUE(await(extractText(path, contextTextLimit)) == marks.first(360'000) + notice) << format;
        EXPECT_TRUE(await(extractText(path, {.maxChars = 30'000})) == marks.first(240'000)) << format;
    }
}

/// As Word writes RTF: headers for the first page and for facing ones, the same on both, a footer, a footnote and an
/// endnote, a box in a shape and one in a drawing; a resume whose text is all in its header; and a paragraph for each
/// of what readers stumble on.
TEST_F(TextExtractor, ReadsEveryStoryOfAnRtfFileAsTheWordReadersDo)
{
    const std::pair<const char *, QString> samples[] = {
        {"stories",
            "Jane Doe\n\nCurriculum Vitae\n\nLed the migration[1] and cut costs[i] by half.\nSkills\nC++ and Qt\n"
            "Mandarin and English\nReferences on request\nAvailable from May\n\n[1] In 2021, with a team of four.\n"
            "[i] Measured over a year.\n\njane.doe@example.com"},
        {"header-only", "Jane Doe\n+86 138 0013 8000"},
        {"faults",
            u"The quick brown fox.\n表\uFFFD\tfirst\n• Led the team\n▪ Shipped\n✓ Mandarin α→μ\n中文\n"
            u"Well\u2011known \uFFFDx"_s},
    };
    for (const auto &[name, expected] : samples)
        EXPECT_EQ(await(extractText(fixture(u"rtf/"_s + name + u".rtf"_s), contextTextLimit)), expected) << name;
}

TEST_F(TextExtractor, ReadsEachHeaderAndNoteOnceWithoutItsRemovedTextAndSkipsThoseItCannot)
{
    const auto relationship = [](const char *id, const char *type, const char *target) {
        return QByteArray("<Relationship Id=\"") + id
            + "\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/"
            + type + "\" Target=\"" + target + "\"/>";
    };
    const QString path = scratch.path("sides.docx");
    writeArchive(path,
        {
            {"word/document.xml",
                "<w:document><w:body><w:p><w:r><w:t>Body</w:t></w:r><w:r><w:footnoteReference w:id=\"4\"/></w:r>"
                "<w:r><w:endnoteReference w:id=\"2\"/></w:r></w:p><w:sectPr><w:headerReference r:id=\"h1\"/>"
                "<w:headerReference r:id=\"h2\"/><w:headerReference r:id=\"h3\"/><w:headerReference r:id=\"h4\"/>"
                "<w:footerReference r:id=\"f1\"/><w:footerReference r:id=\"gone\"/><w:footerReference r:id=\"f1\"/>"
                "</w:sectPr></w:body></w:document>"},
            {"word/_rels/document.xml.rels",
                "<Relationships>" + relationship("h1", "header", "header1.xml")
                    + relationship("h2", "header", "./header2.xml") + relationship("h3", "header", "/word/header3.xml")
                    + relationship("h4", "header", "../header4.xml") + relationship("f1", "footer", "footer1.xml")
                    + relationship("gone", "footer", "missing.xml") + relationship("n", "footnotes", "notes.xml")
                    + relationship("e", "endnotes", "endnotes.xml") + "</Relationships>"},
            {"word/header1.xml",
                "<w:hdr><w:p><w:r><w:t>Name</w:t></w:r><w:del><w:r><w:delText> old</w:delText>"
                "</w:r></w:del></w:p></w:hdr>"},
            {"word/header2.xml", "<w:hdr><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:hdr>"},
            {"word/header3.xml", "<w:hdr><w:p><w:r><w:t>cut"},
            {"header4.xml", "<w:hdr><w:p><w:r><w:t>Title</w:t></w:r></w:p></w:hdr>"},
            {"word/footer1.xml",
                "<w:ftr><w:p><w:moveFrom><w:r><w:t>moved</w:t></w:r></w:moveFrom><w:r>"
                "<w:t>mail</w:t></w:r></w:p></w:ftr>"},
            {"word/notes.xml",
                "<w:footnotes><w:footnote w:id=\"0\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
                "<w:footnote w:id=\"4\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t>note</w:t></w:r>"
                "<w:del><w:r><w:delText> gone</w:delText></w:r></w:del></w:p></w:footnote>"
                "</w:footnotes>"},
            {"word/endnotes.xml",
                "<w:endnotes><w:endnote w:id=\"2\"><w:p><w:r><w:t>end</w:t></w:r></w:p>"
                "</w:endnote></w:endnotes>"},
        });

    EXPECT_EQ(await(extractText(path, contextTextLimit)), "Name\n\nTitle\n\nBody[1][i]\n\n[1] note\n[i] end\n\nmail");
}

/// A chunk is read only as far as the text asked of it needs, once however often the body names it, and one that is
/// missing, damaged or of another kind costs only itself.
TEST_F(TextExtractor, ReadsTheChunksOfADocxWithinItsBoundsAndSkipsThoseItCannot)
{
    const auto chunk = [](const char *id, const char *target) {
        return QByteArray("<Relationship Id=\"") + id
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk\" Target=\""
            + target + "\"/>";
    };
    const QString path = scratch.path("chunks.docx");
    const QByteArray longPage = "<html><body>" + QByteArray("<p>word</p>").repeated(3'000'000) + "</body></html>";
    writeArchive(path,
        {
            {"word/document.xml",
                "<w:document><w:body><w:altChunk r:id=\"short\"/><w:altChunk r:id=\"short\"/>"
                "<w:altChunk r:id=\"gone\"/><w:altChunk r:id=\"none\"/><w:altChunk r:id=\"picture\"/>"
                "<w:altChunk r:id=\"gbk\"/><w:altChunk r:id=\"cut\"/><w:p><w:r><w:t>Body</w:t></w:r></w:p>"
                "<w:altChunk r:id=\"long\"/>"
                "</w:body></w:document>"},
            {"word/_rels/document.xml.rels",
                "<Relationships>" + chunk("short", "a.htm") + chunk("gone", "missing.htm") + chunk("picture", "b.png")
                    + chunk("gbk", "e.htm") + chunk("cut", "c.mht") + chunk("long", "d.htm") + "</Relationships>"},
            {"word/a.htm", "\xEF\xBB\xBF<p>Once</p>"},
            {"word/b.png", "\x89PNG\r\n\x1A\n"},
            // A message whose page ends without its boundary.
            {"word/c.mht",
                "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=x\r\n\r\n--x\r\n"
                "Content-Type: text/html\r\n\r\n<p>Cut"},
            {"word/d.htm", longPage},
            // A page in the charset that it declares, with its references.
            {"word/e.htm", "<meta charset=\"gbk\"><p>\xC7\xF3\xD6\xB0&mdash;&#x4F60;</p>"},
        });

    const QString text = await(extractText(path, {.maxChars = 1000, .appendTruncationNotice = true}));
    EXPECT_TRUE(text.startsWith("Once\n求职—你\nCut\nBody\nword\nword\n")) << text.left(40).toStdString();
    EXPECT_EQ(text.size(), 1000 + notice.size());
}

/// The archive inflates a part a step at a time, and its steps cut tags, entities, CDATA sections, comments and
/// characters wherever they fall.
TEST_F(TextExtractor, ReadsAPartOfManyStepsAsWhole)
{
    QByteArray body = "<w:document><w:body>";
    QString text;
    for (int paragraph = 0; paragraph < 3000; ++paragraph) {
        const QByteArray number = QByteArray::number(paragraph);
        body += "<w:p w:rsidR=\"" + QByteArray(paragraph % 13, 'r') + "\"><w:r><w:t>简历&amp;" + number
            + "<![CDATA[<中>]]></w:t></w:r><!-- " + QByteArray(paragraph % 7, '-') + " --></w:p>";
        text += u"简历&"_s + QString::fromLatin1(number) + u"<中>\n"_s;
    }
    body += "</w:body></w:document>";
    ASSERT_GT(body.size(), 3 * 64 * 1024);
    const QString path = scratch.path("steps.docx");
    writeArchive(path, {{"word/document.xml", body}});

    EXPECT_EQ(await(extractText(path, contextTextLimit)), text.trimmed());

    // A part is found whatever the case of its name.
    const QString named = scratch.path("named.docx");
    writeArchive(named, {{"Word/Document.XML", body}});
    EXPECT_EQ(await(extractText(named, contextTextLimit)), text.trimmed());
}

} // namespace
