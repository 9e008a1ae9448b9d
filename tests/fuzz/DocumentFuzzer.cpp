// Feeds every document reader the same bytes. tests/main/Services/Documents/fixtures makes a good seed corpus.

#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (const auto reader : {docText, docxText, wordMarkupText, rtfText}) {
        try {
            reader(bytes);
        } catch (const DamagedDocument &) {
            // The one way in which a reader may refuse.
        }
    }
    try {
        // The same bytes as the lists, the styles and the body that they number.
        numberedMarkupText(bytes, bytes, bytes);
    } catch (const DamagedDocument &) {
    }
    htmlText(QStringDecoder(plainTextEncoding(bytes))(bytes));
    return 0;
}
