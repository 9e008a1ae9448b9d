/*
 * Builds small PDF, GIF, picture, compound and Word files, mostly byte by byte, so that tests
 * control their exact structure. The PDF makers hand object bodies to pdfOf, which numbers them by
 * position and works out the offsets. compoundFile lays out named streams in sectors, and both
 * lockedDocx and numberedDoc end in it. Offsets and counts are taken from the size of what has
 * been written so far, so the order of the appends is part of each format.
 */
#include "support/SampleDocuments.h"

#include "Core/Literals.h"
#include "Design/Font.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <algorithm>
#include <vector>

QString writePdf(const QString &path, const QStringList &pages)
{
    constexpr int pointsPerInch = 72;
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point. It is set before the painter begins, so
    // that the viewport is measured in the same unit.
    writer.setResolution(pointsPerInch);
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {60, 60, 60, 60}});
    QPainter painter(&writer);
    painter.setFont(ui::themeFont(12));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // The writer opens with a page of its own, so a new one is needed from the second text on.
        // Each text gets one page: what does not fit is not carried over, and an empty list leaves
        // one blank page.
        if (page > 0)
            writer.newPage();
        painter.drawText(painter.viewport(), Qt::TextWordWrap, pages[page]);
    }
    return path;
}

QByteArray pdfStream(const QByteArray &content)
{
    // qCompress puts the uncompressed length in four bytes before the zlib data. FlateDecode
    // expects the zlib data alone, so they are cut off.
    const QByteArray compressed = qCompress(content).sliced(sizeof(quint32));
    return "<</Filter/FlateDecode/Length " + QByteArray::number(compressed.size()) + ">>stream\n" + compressed
        + "\nendstream";
}

QByteArray pdfOf(const QByteArrayList &objects)
{
    QByteArray file = "%PDF-1.4\n";
    QByteArray index = "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at = 0; at < objects.size(); ++at) {
        // The offset is noted before the object is appended. The first object follows the nine
        // bytes of the heading, so its entry starts with 0000000009. Each entry must be exactly 20
        // bytes long, as readers find entries by multiplication; hence the padding and the space
        // before the line end.
        index += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(at + 1) + " 0 obj\n" + objects[at] + "\nendobj\n";
    }
    // Object 0, the head of the free list, counts towards Size. The table follows the last object
    // directly, so the size of `file` without the index is where the table starts.
    return file + index + "trailer<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
        + QByteArray::number(file.size()) + "\n%%EOF\n";
}

QByteArray onePagePdf(const QByteArray &textOperators, const QByteArray &attributes)
{
    // The references rely on the order of this list: 2 is the page tree, 3 the page, 4 its content
    // and 5 the font. Inserting an object means renumbering them.
    return pdfOf({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]" + attributes + ">>",
        "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</Font<</F 5 0 R>>>>>>",
        pdfStream("BT /F 20 Tf " + textOperators + " ET"),
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    });
}

QByteArray textBombPdf(int mebibytes)
{
    QByteArray lines = "BT /F 12 Tf 72 720 Td\n";
    // The block grows to at least 1 MiB of one repeated line, which compresses to very little.
    while (lines.size() < (1 << 20))
        lines += "(Quorvanta) Tj 0 -1 Td\n";
    QByteArray contents;
    // The page names the same stream again and again: 3 gives "4 0 R 4 0 R 4 0 R ", so the file
    // grows by six bytes for each further mebibyte drawn. The stream holds a whole BT ... ET pair,
    // which keeps every repetition balanced.
    for (int part = 0; part < mebibytes; ++part)
        contents += "4 0 R ";
    return pdfOf({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]>>",
        "<</Type/Page/Parent 2 0 R/Contents[" + contents + "]/Resources<</Font<</F 5 0 R>>>>>>",
        pdfStream(lines + "ET"),
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    });
}

namespace {

/// Pixels of one colour, coded so that the codes never outgrow three bits: a clear code after every second pixel.
QByteArray gifPixels(qsizetype count, int colour)
{
    constexpr int clearCode = 4, endCode = 5;
    // A decoder adds a table entry for each code after the first since a clear, and widens its
    // codes when the table reaches eight entries. Clearing after two pixels stops it at code 6.
    // Three pixels become 4, c, c, 4, c, 5, where c is the colour.
    QList<int> codes{clearCode};
    for (qsizetype pixel = 0; pixel < count; ++pixel) {
        if (pixel > 0 && pixel % 2 == 0)
            codes.append(clearCode);
        codes.append(colour);
    }
    codes.append(endCode);
    // Rounded up to whole bytes: six codes are 18 bits and take 3 bytes.
    QByteArray packed((codes.size() * 3 + 7) / 8, '\0');
    for (qsizetype at = 0; at < codes.size(); ++at) {
        for (int bit = 0; bit < 3; ++bit) {
            // Codes are packed from the lowest bit up and may straddle bytes: the code at index 2
            // has bits 6 and 7 of byte 0 and bit 0 of byte 1.
            if (codes[at] & (1 << bit))
                packed[(at * 3 + bit) / 8] = char(packed[(at * 3 + bit) / 8] | (1 << ((at * 3 + bit) % 8)));
        }
    }
    // The data starts with the minimum code size, from which the clear code 4 and the end code 5
    // follow. Then come blocks of at most 255 bytes, each after its length, and an empty block
    // ends them.
    QByteArray blocks = "\x02";
    for (qsizetype at = 0; at < packed.size(); at += 255)
        blocks += char(std::min<qsizetype>(255, packed.size() - at)) + packed.mid(at, 255);
    return blocks + '\0';
}

QByteArray littleEndian(int value)
{
    // Two bytes, low one first: 300 is 0x012C and gives 2C 01. Values must lie between 0 and
    // 65535.
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}

} // namespace

QByteArray animatedGif(QSize size, QColor first, QColor second, int hundredths)
{
    // The explicit lengths here and below keep the zero bytes, at which a plain literal would end.
    QByteArray gif =
        "GIF89a" + littleEndian(size.width()) + littleEndian(size.height()) + QByteArray("\xF0\x00\x00", 3);
    for (const QColor &colour : {first, second})
        gif += char(colour.red()) + QByteArray(1, char(colour.green())) + char(colour.blue());
    // The loop count in this extension is zero, which means without end.
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const int colour : {0, 1}) {
        gif += QByteArray("\x21\xF9\x04\x00", 4) + littleEndian(hundredths) + QByteArray("\x00\x00", 2);
        gif += "\x2C" + littleEndian(0) + littleEndian(0) + littleEndian(size.width()) + littleEndian(size.height())
            + '\0';
        // Widened before the multiplication, so that a large picture does not overflow int. Each
        // frame covers the whole area and so hides the one before.
        gif += gifPixels(qsizetype(size.width()) * size.height(), colour);
    }
    return gif + "\x3B";
}

QString writePicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setStops({{0, Qt::darkCyan}, {1, Qt::yellow}});
    // The temporary painter ends with this statement, so painting is finished before the picture
    // is saved.
    QPainter(&picture).fillRect(picture.rect(), gradient);
    picture.save(path);
    return path;
}

namespace {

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
    // Overwrites four bytes in place; they must already exist.
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &streams)
{
    constexpr qsizetype sector = 512;
    constexpr quint32 endOfChain = 0xFFFF'FFFE, tableSector = 0xFFFF'FFFD, free = 0xFFFF'FFFF;
    std::vector<QByteArray> contents;
    qsizetype streamSectors = 0;
    for (const auto &[name, content] : streams) {
        // Padding goes up to 4096 bytes, then to whole sectors: 200 bytes become 4096, or 8
        // sectors, and 5000 become 5120, or 10. The directory records the padded size, so readers
        // see the zeros as part of the stream.
        QByteArray padded = content.leftJustified(std::max<qsizetype>(content.size(), 4096), '\0');
        padded = padded.leftJustified((padded.size() + sector - 1) / sector * sector, '\0');
        streamSectors += padded.size() / sector;
        contents.push_back(padded);
    }
    qsizetype tableSectors = 1;
    // A table sector holds 128 entries, and the table needs entries for its own sectors, the
    // directory and the streams. With 127 stream sectors one is too few, as 129 entries are
    // needed, so there are two.
    while (tableSectors * (sector / 4) < tableSectors + 1 + streamSectors)
        ++tableSectors;
    // The header has room for 109 table sectors; more would need sectors that list them.
    Q_ASSERT(tableSectors <= 109);

    QByteArray table;
    // Entry n describes sector n, so the entries must follow the order in which the file is joined
    // at the end: table, directory, streams.
    for (qsizetype index = 0; index < tableSectors; ++index)
        append32(table, tableSector);
    append32(table, endOfChain); // the directory
    quint32 next = quint32(tableSectors + 1);
    std::vector<quint32> firstSectors;
    for (const QByteArray &content : contents) {
        firstSectors.push_back(next);
        const qsizetype count = content.size() / sector;
        // Each entry names the following sector of its stream. With one table sector, a first
        // stream of 8 sectors starts at 2, entries 2 to 8 hold 3 to 9, and entry 9 ends the chain.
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
    // Sector sizes are given as powers of two: 9 for 512 bytes, and 6 for the 64 bytes of small
    // sectors, which are not used here.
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
    // These 109 slots fill the header from byte 76 to exactly 512, so sector 0 begins right after
    // it.
    for (qsizetype index = 0; index < 109; ++index)
        append32(header, index < tableSectors ? quint32(index) : free);

    const auto entry = [](const QString &name, quint8 type, quint32 left, quint32 right, quint32 child, quint32 first,
                           quint32 size) {
        QByteArray bytes(128, '\0');
        for (qsizetype index = 0; index < name.size(); ++index)
            qToLittleEndian(quint16(name[index].unicode()), bytes.data() + 2 * index);
        // The length is in bytes and includes the terminator: "1Table" gives 14. The name field
        // has 64 bytes, so a name may have at most 31 characters.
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
        // The streams hang from the root as a chain of right siblings rather than a balanced tree.
        // Entry 0 is the root, so stream `index` is entry index + 1 and its successor index + 2.
        const quint32 right = index + 1 < streams.size() ? quint32(index + 2) : free;
        directory +=
            entry(streams[index].first, 2, free, right, free, firstSectors[index], quint32(contents[index].size()));
    }
    // One sector holds four entries of 128 bytes: the root and at most three streams.
    Q_ASSERT(directory.size() <= sector);
    directory = directory.leftJustified(sector, '\0');

    QByteArray file = header + table + directory;
    for (const QByteArray &content : contents)
        file += content;
    return file;
}

QByteArray lockedDocx()
{
    // The contents are filler; the stream names carry the meaning.
    return compoundFile({{u"EncryptionInfo"_s, QByteArray(200, 'i')}, {u"EncryptedPackage"_s, QByteArray(5000, 'p')}});
}

QByteArray numberedDoc(int paragraphs, qsizetype levelText)
{
    constexpr qsizetype textStart = 0x800;
    QByteArray text;
    for (int index = 1; index <= paragraphs; ++index)
        text += "Paragraph " + QByteArray::number(index) + '\r';

    QByteArray document(textStart, '\0');
    put32(document, 0, 0xA5EC | (0xC1 << 16)); // its identifier and version
    document[0x0A] = 0;
    // This choice must agree with the stream name "1Table" given to compoundFile below.
    document[0x0B] = 0x02; // the second table stream
    constexpr qsizetype shorts = 14, longs = 22, pairs = 93;
    // The header is three arrays, each after its own count. The longs begin at 0x40 and the pairs
    // at 0x9A, which `structure` later fills with offsets and lengths.
    qsizetype at = 0x20;
    qToLittleEndian(quint16(shorts), document.data() + at);
    at += 2 + 2 * shorts;
    qToLittleEndian(quint16(longs), document.data() + at);
    const qsizetype longsAt = at + 2;
    at = longsAt + 4 * longs;
    qToLittleEndian(quint16(pairs), document.data() + at);
    const qsizetype pairsAt = at + 2;
    Q_ASSERT(pairsAt + 8 * pairs < textStart);
    put32(document, longsAt + 4 * 3, quint32(text.size())); // the main story's length
    document += text;
    // Taken before the padding, so that the run ends with the text and not with the zeros after
    // it.
    const quint32 textEnd = quint32(document.size());

    // One page of paragraph properties: a run over all the text, with the list and its first level.
    const quint32 page = quint32((document.size() + 511) / 512);
    document = document.leftJustified(page * 512, '\0');
    QByteArray properties(512, '\0');
    put32(properties, 0, textStart);
    put32(properties, 4, textEnd);
    constexpr qsizetype propertiesAt = 480;
    // The place within the page is stored halved to fit one byte, so it must be even: 480 becomes
    // 240. The last byte of the page counts its runs.
    properties[8] = char(propertiesAt / 2);
    const char paragraph[] = {5, 0, 0, 0x0A, 0x26, 0, 0x0B, 0x46, 1, 0};
    std::copy(std::begin(paragraph), std::end(paragraph), properties.begin() + propertiesAt);
    properties[511] = 1;
    document += properties;

    QByteArray table;
    const auto structure = [&](qsizetype index, const QByteArray &content) {
        // The offset is the table's size before the append, so `content` must be complete when
        // this is called.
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
    // The flag marks single-byte text, for which the offset is stored doubled: 0x800 gives
    // 0x40001000.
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
    // The recorded length covers the count and the list, 2 + 28 bytes. The levels are appended to
    // the table without a pair of their own, so nothing may come between.
    structure(73, lists);
    for (int level = 0; level < 9; ++level) {
        QByteArray fixed(28, '\0');
        put32(fixed, 0, 1);
        fixed[6] = 1; // the place of its own number in its text
        table += fixed;
        // The first character stands for the level's number, so a `levelText` of 3 gives a length
        // of 4. The length is stored in 16 bits, which limits `levelText` to 65534.
        const qsizetype length = level == 0 ? 1 + levelText : 2;
        append16(table, quint16(length));
        append16(table, quint16(level));
        for (qsizetype index = 1; index < length; ++index)
            append16(table, level == 0 ? u'=' : u'.');
    }

    QByteArray overrides;
    append32(overrides, 1);
    // Must equal the identifier given to the list above, as this is how the override finds it.
    append32(overrides, 1);
    overrides += QByteArray(12, '\0');
    append32(overrides, 0);
    structure(74, overrides);

    return compoundFile({{u"WordDocument"_s, document}, {u"1Table"_s, table}});
}
