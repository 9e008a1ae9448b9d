#include "support/Measure.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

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

void append16(QByteArray &bytes, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 4);
}

void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

/// A compound file of version 3 that holds these streams, each at least as long as the small streams' cutoff, so that
/// all of them lie in ordinary sectors.
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &streams)
{
    constexpr qsizetype sector = 512;
    constexpr quint32 endOfChain = 0xFFFF'FFFE, tableSector = 0xFFFF'FFFD, free = 0xFFFF'FFFF;
    std::vector<QByteArray> contents;
    qsizetype streamSectors = 0;
    for (const auto &[name, content] : streams) {
        QByteArray padded = content.leftJustified(std::max<qsizetype>(content.size(), 4096), '\0');
        padded = padded.leftJustified((padded.size() + sector - 1) / sector * sector, '\0');
        streamSectors += padded.size() / sector;
        contents.push_back(padded);
    }
    qsizetype tableSectors = 1;
    while (tableSectors * (sector / 4) < tableSectors + 1 + streamSectors)
        ++tableSectors;
    require(tableSectors <= 109, "too many sectors for the header's index");

    QByteArray table;
    for (qsizetype index = 0; index < tableSectors; ++index)
        append32(table, tableSector);
    append32(table, endOfChain); // the directory
    quint32 next = quint32(tableSectors + 1);
    std::vector<quint32> firstSectors;
    for (const QByteArray &content : contents) {
        firstSectors.push_back(next);
        const qsizetype count = content.size() / sector;
        for (qsizetype index = 0; index < count; ++index, ++next)
            append32(table, index + 1 == count ? endOfChain : next + 1);
    }
    while (table.size() < tableSectors * sector)
        append32(table, free);

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    append16(header, 0x3E);
    append16(header, 3);
    append16(header, 0xFFFE);
    append16(header, 9);
    append16(header, 6);
    header.append(10, '\0');
    append32(header, quint32(tableSectors));
    append32(header, quint32(tableSectors)); // the directory's sector
    append32(header, 0);
    append32(header, 4096);
    append32(header, endOfChain);
    append32(header, 0);
    append32(header, endOfChain);
    append32(header, 0);
    for (qsizetype index = 0; index < 109; ++index)
        append32(header, index < tableSectors ? quint32(index) : free);

    const auto entry = [](const QString &name, quint8 type, quint32 left, quint32 right, quint32 child, quint32 first,
                           quint32 size) {
        QByteArray bytes(128, '\0');
        for (qsizetype index = 0; index < name.size(); ++index)
            qToLittleEndian(quint16(name[index].unicode()), bytes.data() + 2 * index);
        qToLittleEndian(quint16(2 * (name.size() + 1)), bytes.data() + 64);
        bytes[66] = char(type);
        bytes[67] = 1; // black
        qToLittleEndian(left, bytes.data() + 68);
        qToLittleEndian(right, bytes.data() + 72);
        qToLittleEndian(child, bytes.data() + 76);
        qToLittleEndian(first, bytes.data() + 116);
        qToLittleEndian(size, bytes.data() + 120);
        return bytes;
    };
    QByteArray directory = entry(u"Root Entry"_s, 5, free, free, 1, endOfChain, 0);
    for (size_t index = 0; index < streams.size(); ++index) {
        const quint32 right = index + 1 < streams.size() ? quint32(index + 2) : free;
        directory +=
            entry(streams[index].first, 2, free, right, free, firstSectors[index], quint32(contents[index].size()));
    }
    require(directory.size() <= sector, "too many streams for one directory sector");
    directory = directory.leftJustified(sector, '\0');

    QByteArray file = header + table + directory;
    for (const QByteArray &content : contents)
        file += content;
    return file;
}

/// A Word 97-2003 document of paragraphs that all belong to one list, whose first level shows its number followed by
/// `levelText` more characters: as the binary format stores it, in one piece of single-byte text and one run of
/// paragraph properties.
QByteArray numberedDoc(int paragraphs, qsizetype levelText)
{
    constexpr qsizetype textStart = 0x800;
    QByteArray text;
    for (int index = 1; index <= paragraphs; ++index)
        text += "Paragraph " + QByteArray::number(index) + '\r';

    QByteArray document(textStart, '\0');
    put32(document, 0, 0xA5EC | (0xC1 << 16)); // its identifier and version
    document[0x0A] = 0;
    document[0x0B] = 0x02; // the second table stream
    constexpr qsizetype shorts = 14, longs = 22, pairs = 93;
    qsizetype at = 0x20;
    qToLittleEndian(quint16(shorts), document.data() + at);
    at += 2 + 2 * shorts;
    qToLittleEndian(quint16(longs), document.data() + at);
    const qsizetype longsAt = at + 2;
    at = longsAt + 4 * longs;
    qToLittleEndian(quint16(pairs), document.data() + at);
    const qsizetype pairsAt = at + 2;
    require(pairsAt + 8 * pairs < textStart, "the information block is too long");
    put32(document, longsAt + 4 * 3, quint32(text.size())); // the main story's length
    document += text;
    const quint32 textEnd = quint32(document.size());

    // One page of paragraph properties: a run over all the text, with the list and its first level.
    const quint32 page = quint32((document.size() + 511) / 512);
    document = document.leftJustified(page * 512, '\0');
    QByteArray properties(512, '\0');
    put32(properties, 0, textStart);
    put32(properties, 4, textEnd);
    constexpr qsizetype propertiesAt = 480;
    properties[8] = char(propertiesAt / 2);
    const char paragraph[] = {5, 0, 0, 0x0A, 0x26, 0, 0x0B, 0x46, 1, 0};
    std::copy(std::begin(paragraph), std::end(paragraph), properties.begin() + propertiesAt);
    properties[511] = 1;
    document += properties;

    QByteArray table;
    const auto structure = [&](qsizetype index, const QByteArray &content) {
        put32(document, pairsAt + 8 * index, quint32(table.size()));
        put32(document, pairsAt + 8 * index + 4, quint32(content.size()));
        table += content;
    };
    QByteArray pieces;
    pieces += char(2);
    append32(pieces, 4 + 4 + 8);
    append32(pieces, 0);
    append32(pieces, quint32(text.size()));
    append16(pieces, 0);
    append32(pieces, 0x4000'0000 | (textStart * 2));
    append16(pieces, 0);
    structure(33, pieces);

    QByteArray bins;
    append32(bins, textStart);
    append32(bins, textEnd);
    append32(bins, page);
    structure(13, bins);

    // The list, then its nine levels after it.
    QByteArray lists;
    append16(lists, 1);
    append32(lists, 1);
    append32(lists, 0);
    for (int level = 0; level < 9; ++level)
        append16(lists, 0x0FFF);
    lists += QByteArray(2, '\0');
    structure(73, lists);
    for (int level = 0; level < 9; ++level) {
        QByteArray fixed(28, '\0');
        put32(fixed, 0, 1);
        fixed[6] = 1; // the place of its own number in its text
        table += fixed;
        const qsizetype length = level == 0 ? 1 + levelText : 2;
        append16(table, quint16(length));
        append16(table, quint16(level));
        for (qsizetype index = 1; index < length; ++index)
            append16(table, level == 0 ? u'=' : u'.');
    }

    QByteArray overrides;
    append32(overrides, 1);
    append32(overrides, 1);
    overrides += QByteArray(12, '\0');
    append32(overrides, 0);
    structure(74, overrides);

    return compoundFile({{u"WordDocument"_s, document}, {u"1Table"_s, table}});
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
