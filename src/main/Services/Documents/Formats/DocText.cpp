#include "Services/Documents/Formats/DocText.h"

#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/CompoundFile.h"

#include <QStringDecoder>

namespace {

/// Offsets in the file information block that opens the "WordDocument" stream.
namespace information {
constexpr qint64 identifier = 0x00, flags = 0x0A, bodyLength = 0x4C, layoutOffset = 0x1A2, layoutSize = 0x1A6;
}

constexpr qint64 word97Identifier = 0xA5EC;
constexpr qint64 encryptedFlag = 0x0100;
constexpr qint64 secondTableFlag = 0x0200;

constexpr qint64 formattingTag = 1;
constexpr qint64 pieceTableTag = 2;
constexpr qint64 positionSize = 4;
constexpr qint64 pieceSize = 8;
constexpr qint64 singleBytePieceFlag = 0x4000'0000;

enum Mark : char16_t {
    cellEnd = 0x07,
    lineBreak = 0x0B,
    pageBreak = 0x0C,
    paragraphEnd = 0x0D,
    columnBreak = 0x0E,
    fieldStart = 0x13,
    fieldResult = 0x14,
    fieldEnd = 0x15,
    hardHyphen = 0x1E,
};

/// The piece table follows any number of formatting records.
BinaryView pieceTable(BinaryView layout)
{
    qint64 position = 0;
    while (layout.u8(position) == formattingTag)
        position += 3 + layout.u16(position + 1);
    DamagedDocument::unless(layout.u8(position) == pieceTableTag);
    return layout.part(position + 5, layout.u32(position + 1));
}

QString pieceText(BinaryView document, qint64 location, qint64 length)
{
    if (location & singleBytePieceFlag)
        return decodeCodePage(document.bytes((location & ~singleBytePieceFlag) / 2, length), westernCodePage);
    return QStringDecoder(QStringDecoder::Utf16LE)(document.bytes(location, 2 * length));
}

/// The table lists the character position at which each piece starts, and then where each piece is stored.
QString bodyText(BinaryView document, BinaryView table)
{
    const qint64 bodyLength = document.u32(information::bodyLength);
    DamagedDocument::unless(bodyLength <= document.size());

    const qint64 pieceCount = (table.size() - positionSize) / (positionSize + pieceSize);
    const qint64 piecesOffset = (pieceCount + 1) * positionSize;
    QString body;
    for (qint64 piece = 0; piece < pieceCount && body.size() < bodyLength; ++piece) {
        const qint64 length = table.u32((piece + 1) * positionSize) - table.u32(piece * positionSize);
        const qint64 location = table.u32(piecesOffset + piece * pieceSize + 2);
        body += pieceText(document, location, std::min(length, bodyLength - body.size()));
    }
    return body;
}

void appendVisible(QString &text, QChar character)
{
    switch (character.unicode()) {
    case cellEnd:
    case lineBreak:
    case pageBreak:
    case paragraphEnd:
    case columnBreak:
        text += u'\n';
        break;
    case hardHyphen:
        text += u'-';
        break;
    default:
        if (character >= u' ' || character == u'\t')
            text += character;
    }
}

/// A field is its instruction and then its result, and may hold other fields. Only results are shown.
QString withoutMarks(const QString &body)
{
    QString text;
    qsizetype depth = 0;
    qsizetype instructionDepth = 0; // Of the outermost field still in its instruction; 0 when there is none.
    for (const QChar character : body) {
        if (character == QChar(fieldStart)) {
            ++depth;
            if (instructionDepth == 0)
                instructionDepth = depth;
        } else if (character == QChar(fieldResult) || character == QChar(fieldEnd)) {
            if (instructionDepth == depth)
                instructionDepth = 0;
            if (character == QChar(fieldEnd) && depth > 0)
                --depth;
        } else if (instructionDepth == 0) {
            appendVisible(text, character);
        }
    }
    return text;
}

} // namespace

QString docText(QByteArrayView bytes)
{
    const CompoundFile file(bytes);
    const QByteArray documentStream = file.stream(u"WordDocument");
    const BinaryView document(documentStream);
    const qint64 flags = document.u16(information::flags);
    DamagedDocument::unless(document.u16(information::identifier) == word97Identifier && !(flags & encryptedFlag));

    const QByteArray tableStream = file.stream(flags & secondTableFlag ? u"1Table" : u"0Table");
    const BinaryView layout =
        BinaryView(tableStream).part(document.u32(information::layoutOffset), document.u32(information::layoutSize));
    return withoutMarks(bodyText(document, pieceTable(layout)));
}
