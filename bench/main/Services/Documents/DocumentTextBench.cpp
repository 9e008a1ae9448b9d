#include "support/Measure.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"

#include <QFileInfo>
#include <QProcess>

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

/// A .docx that deflate packs a thousand times: a main part of `mainBytes`, all of it numbered paragraphs with the
/// longest label, in 8,192 sections that each have a header of their own. The reader holds the main part whole, up to
/// 64 MiB.
void writeNumberedDocx(const QString &path, qsizetype mainBytes)
{
    constexpr int sections = 8192;
    const QByteArray paragraph = "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                                 "<w:r><w:t>x</w:t></w:r></w:p>";
    const qsizetype paragraphsPerSection = mainBytes / sections / paragraph.size();
    QByteArray body = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
    QByteArray relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"n\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/numbering\" Target=\"numbering.xml\"/>";
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (int section = 0; section < sections; ++section) {
        const QByteArray id = "h" + QByteArray::number(section);
        body += paragraph.repeated(paragraphsPerSection);
        body += "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + id
            + "\"/></w:sectPr></w:pPr></w:p>";
        relationships += "<Relationship Id=\"" + id
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"" + id
            + ".xml\"/>";
        files.emplace_back("word/" + id + ".xml", "<w:hdr><w:p><w:r><w:t>Header " + id + "</w:t></w:r></w:p></w:hdr>");
    }
    body += "</w:body></w:document>";
    relationships += "</Relationships>";
    const QByteArray numbering =
        "<w:numbering><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
        "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1"
        + QByteArray(62, '=')
        + "\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    files.emplace_back("word/document.xml", body);
    files.emplace_back("word/_rels/document.xml.rels", relationships);
    files.emplace_back("word/numbering.xml", numbering);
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

void reportReading(const QString &what, const QString &path)
{
    const Reading reading = readAlone(path);
    // The first 45,000 characters and the notice that the text goes on.
    require(reading.characters > 45'000 && reading.characters < 45'100, "the text is not cut at the limit");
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
    writeNumberedDocx(docx, 48 << 20);
    reportReading(
        u"A .docx of %1 KB: 48 MiB of paragraphs with the longest label, in 8,192 sections with a header each"_s.arg(
            QFileInfo(docx).size() / 1000),
        docx);

    const QString rtf =
        scratch.write("text.rtf", "{\\rtf1\\ansi " + QByteArray("words ").repeated((16 << 20) / 6) + "}");
    reportReading(u"An RTF file of 16 MiB of text in one group"_s, rtf);

    const QString html = scratch.write("text.html", "<p>" + QByteArray("words ").repeated((16 << 20) / 6) + "</p>");
    reportReading(u"An HTML file of 16 MiB of text in one paragraph"_s, html);
}
