#include "Services/Documents/Formats/CodePage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

QByteArray encodingName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 10000:
        return "macintosh";
    case 54936:
        return "GB18030";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    const QLatin1StringView latin1(bytes);
    if (std::all_of(bytes.begin(), bytes.end(), [](uchar byte) { return byte < 0x80; }))
        return latin1;
    QStringDecoder decoder(encodingName(codePage).constData(), QStringDecoder::Flag::Stateless);
    return decoder.isValid() ? QString(decoder(bytes)) : QString(latin1);
}
