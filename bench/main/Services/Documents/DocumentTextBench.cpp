#include "support/Measure.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"

#include "Services/Documents/Formats/MarkupScanner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int runs = 3;

void require(bool condition, const char *what)
{
    if (!condition)
        throw std::logic_error(what);
}

void writeArchive(const QString &path, const std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    zip_t *archive = zip_open(qPrintable(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    require(archive, "the archive cannot be made");
    for (const auto &[name, content] : files) {
        zip_source_t *source = zip_source_buffer(archive, content.data(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    require(zip_close(archive) == 0, "the archive cannot be written");
}

constexpr qsizetype mainPartBytes = qsizetype{64} << 20;
constexpr qsizetype sidePartBytes = qsizetype{64} << 20;
constexpr int definitions = 8192;

const QByteArray relationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + relationshipType + type + "\" Target=\"" + target + "\"/>";
}

/// A name of `length` characters that ends in `index`.
QByteArray longName(const char *kind, int index, qsizetype length)
{
    const QByteArray tail = kind + QByteArray::number(index);
    return QByteArray(std::max<qsizetype>(0, length - tail.size()), 'N') + tail;
}

/// As many styles as the reader keeps, each named at length and based on the one before.
QByteArray longStyles()
{
    QByteArray styles = "<w:styles>";
    for (int style = 0; style < definitions; ++style) {
        styles += "<w:style w:type=\"paragraph\" w:styleId=\"" + longName("s", style, 60) + "\"><w:basedOn w:val=\""
            + longName("s", std::max(0, style - 1), 60)
            + "\"/><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>";
    }
    return styles + "</w:styles>";
}

/// The list that the body numbers, whose label is the longest, and as many more definitions as the reader keeps, all
/// their nine levels defined with as many texts as the reader keeps of them.
QByteArray longLists()
{
    QByteArray lists = "<w:numbering><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                       "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1"
        + QByteArray(62, '=')
        + "\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    for (int list = 2; list < definitions; list += 2) {
        const QByteArray id = QByteArray::number(list);
        lists += "<w:abstractNum w:abstractNumId=\"" + id + "\">";
        for (int level = 0; level < 9; ++level) {
            lists += "<w:lvl w:ilvl=\"" + QByteArray::number(level)
                + "\"><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pStyle w:val=\"s" + id
                + "\"/><w:rPr><w:rFonts w:ascii=\"f" + QByteArray::number(level) + "\"/></w:rPr></w:lvl>";
        }
        lists += "</w:abstractNum><w:num w:numId=\"" + id + "\"><w:abstractNumId w:val=\"" + id + "\"/>";
        for (int level = 0; level < 9; ++level) {
            lists += "<w:lvlOverride w:ilvl=\"" + QByteArray::number(level)
                + "\"><w:startOverride w:val=\"3\"/><w:lvl w:ilvl=\"" + QByteArray::number(level)
                + "\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/></w:lvl></w:lvlOverride>";
        }
        lists += "</w:num>";
    }
    return lists + "</w:numbering>";
}

/// A .docx that deflate packs a thousand times, as far as the reader reads: a main part of all but 64 MiB, all of it
/// numbered paragraphs with the longest label, in 8,192 sections that each have a header of their own, after a tag as
/// long as the reader reads; and beside it,
/// all but 64 MiB of styles, lists, relationships and headers, the first of which holds no text in most of them.
void writeWorstDocx(const QString &path)
{
    const QByteArray paragraph = "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                                 "<w:r><w:t>x</w:t></w:r></w:p>";
    const QByteArray head = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
    const QByteArray foot = "</w:body></w:document>";
    const auto section = [](int index) {
        return "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"h" + QByteArray::number(index)
            + "\"/></w:sectPr></w:pPr></w:p>";
    };
    const qsizetype paragraphsPerSection =
        (mainPartBytes - head.size() - longestTagBytes - foot.size() - definitions * section(definitions).size())
        / definitions / paragraph.size();
    // A run whose font has the longest name that a tag can hold.
    const QByteArray longTag = "<w:rFonts w:ascii=\"" + QByteArray(longestTagBytes - 100, 'F') + "\"/>";
    QByteArray body = head + "<w:p><w:r><w:rPr>" + longTag + "</w:rPr><w:t>x</w:t></w:r></w:p>";
    body.reserve(mainPartBytes);
    QByteArray relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        + relationship("n", "numbering", "numbering.xml") + relationship("s", "styles", "styles.xml");
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (int index = 0; index < definitions; ++index) {
        const QByteArray id = "h" + QByteArray::number(index);
        body += paragraph.repeated(paragraphsPerSection);
        body += section(index);
        relationships += relationship(id, "header", id + ".xml");
        files.emplace_back("word/" + id + ".xml", "<w:hdr><w:p><w:r><w:t>Header " + id + "</w:t></w:r></w:p></w:hdr>");
    }
    body += foot;
    relationships += "</Relationships>";
    files.emplace_back("word/_rels/document.xml.rels", relationships);
    files.emplace_back("word/styles.xml", longStyles());
    files.emplace_back("word/numbering.xml", longLists());
    qsizetype sideBytes = 0;
    for (const auto &[name, content] : files)
        sideBytes += content.size();
    // The first header fills what is left of the side parts' share with empty paragraphs.
    const QByteArray empty = "<w:p/>";
    QByteArray &first = files.front().second;
    first.insert(first.indexOf("<w:p>"), empty.repeated((sidePartBytes - sideBytes) / empty.size() - 1));
    require(body.size() <= mainPartBytes, "the main part is beyond the bound");
    files.emplace_back("word/document.xml", body);
    writeArchive(path, files);
}

struct Reading {
    double addedMiB = 0;
    double milliseconds = 0;
    qsizetype characters = 0;
};

/// Reads the file in a process of its own, as often as the runs: the most memory and the median time.
Reading readAlone(const QString &path)
{
    Reading worst;
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(builtProgram(u"quorvanta-document-text"_s), {path});
        require(reader.waitForFinished(120'000) && reader.exitCode() == 0, "the reader failed");
        const QList<QByteArray> figures = reader.readAllStandardOutput().trimmed().split(' ');
        require(figures.size() == 3, "the reader printed no figures");
        worst.addedMiB = std::max(worst.addedMiB, figures[0].toDouble());
        times << figures[1].toDouble();
        worst.characters = figures[2].toLongLong();
    }
    worst.milliseconds = percentile(times, 0.5);
    return worst;
}

/// The code units of the first 45,000 characters and the notice that the text goes on, of ordinary text.
constexpr std::pair<qsizetype, qsizetype> cutText{45'000, 45'100};
/// The same of text that is mostly combining marks, which stops at eight code units a character.
constexpr std::pair<qsizetype, qsizetype> cutMarks{360'000, 360'100};
constexpr std::pair<qsizetype, qsizetype> noText{-1, 1};

void reportReading(const QString &what, const QString &path, std::pair<qsizetype, qsizetype> units = cutText)
{
    const Reading reading = readAlone(path);
    require(reading.characters > units.first && reading.characters < units.second, "the text is not cut at the limit");
    report(what + u": memory above the idle program"_s, reading.addedMiB, 64, u"MiB"_s);
    report(what + u": time to the text"_s, reading.milliseconds, 1000, u"ms"_s);
}

} // namespace

SCENARIO(DocumentTextOfExpandingFiles)
{
    const ScratchFolder scratch;
    const QString doc = scratch.write("labels.doc", numberedDoc(3000, 30'000));
    reportReading(u"A .doc of %1 KB: 3,000 numbered paragraphs whose level text is 30,000 characters"_s.arg(
                      QFileInfo(doc).size() / 1000),
        doc);

    const QString docx = scratch.path("labels.docx");
    writeWorstDocx(docx);
    reportReading(
        u"A .docx of %1 KB: a tag of 4 MiB and 60 MiB of paragraphs with the longest label in 8,192 sections with "
        u"a header each, beside 64 MiB of styles, lists, relationships and headers"_s.arg(
            QFileInfo(docx).size() / 1000),
        docx);

    const QString rtf =
        scratch.write("text.rtf", "{\\rtf1\\ansi " + QByteArray("words ").repeated((16 << 20) / 6) + "}");
    reportReading(u"An RTF file of 16 MiB of text in one group"_s, rtf);
    // Empty paragraphs before the text, groups as deep as the reader takes, and headers and notes that each have the
    // whole budget.
    constexpr qsizetype rtfBytes = 16 << 20;
    const QByteArray words = QByteArray("words ").repeated(10'000);
    const QByteArray deepGroup = QByteArray(500, '{') + "words " + QByteArray(500, '}');
    const std::pair<QString, QByteArray> expanding[] = {
        {u"16 MiB of empty paragraphs before its text"_s, QByteArray("\\par ").repeated(rtfBytes / 5) + words},
        {u"16 MiB of groups 500 deep"_s, deepGroup.repeated(rtfBytes / deepGroup.size())},
        {u"8 MiB of headers and 8 MiB of notes"_s,
            QByteArray("{\\header words\\par}").repeated(rtfBytes / 2 / 20)
                + QByteArray("a\\chftn{\\footnote words}").repeated(rtfBytes / 2 / 24) + words},
    };
    for (const auto &[what, content] : expanding)
        reportReading(u"An RTF file of "_s + what, scratch.write("expanding.rtf", "{\\rtf1\\ansi " + content + "}"));

    const QString html = scratch.write("text.html", "<p>" + QByteArray("words ").repeated((16 << 20) / 6) + "</p>");
    reportReading(u"An HTML file of 16 MiB of text in one paragraph"_s, html);

    const QString references =
        scratch.write("references.html", "<p>" + QByteArray("&#x4E2D;&hellip; ").repeated((16 << 20) / 17) + "</p>");
    reportReading(u"An HTML file of 16 MiB of character references"_s, references);

    // Detected in a part, decoded a longer beginning at a time.
    const QByteArray letter = QStringEncoder("GB18030")(u"我在北京工作了五年，担任软件工程师。\n"_s);
    const QString gbk = scratch.write("letters.txt", letter.repeated((16 << 20) / letter.size()));
    reportReading(u"A GBK text file of 16 MiB"_s, gbk);
    const QString stray = scratch.write("stray.txt", QByteArray("words ").repeated((16 << 20) / 6) + "\xFF");
    reportReading(u"A text file of 16 MiB that one byte at its end makes other than UTF-8"_s, stray);
    reportReading(
        u"A text file of 16 MiB of white space"_s, scratch.write("blank.txt", QByteArray(16 << 20, ' ')), noText);

    const QByteArray marks = "a" + QString(5'000'000, QChar(0x0301)).toUtf8();
    reportReading(u"A text file of 10 MB: one letter and five million combining marks"_s,
        scratch.write("marks.txt", marks), cutMarks);
    reportReading(u"An HTML file of the same"_s, scratch.write("marks.html", "<p>" + marks), cutMarks);
    const QString marksDocx = scratch.path("marks.docx");
    writeArchive(marksDocx,
        {{"word/document.xml",
            "<w:document><w:body><w:p><w:r><w:t>" + marks + "</w:t></w:r></w:p></w:body></w:document>"}});
    reportReading(u"A .docx of the same"_s, marksDocx, cutMarks);
    const QString marksRtf =
        scratch.write("marks.rtf", "{\\rtf1\\ansi a" + QByteArray("\\u769?").repeated(2'000'000) + "}");
    reportReading(u"An RTF file of two million combining marks as \\u769?"_s, marksRtf, cutMarks);
}
