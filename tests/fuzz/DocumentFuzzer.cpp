// Feeds every document reader the same bytes. tests/main/Services/Documents/fixtures makes a good seed corpus.

#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/TextLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    constexpr qsizetype asked = contextTextLimit.maxChars;
    for (const auto reader : {docText, docxText, wordMarkupText, rtfText}) {
        try {
            reader(bytes, asked);
        } catch (const DamagedDocument &) {
            // The one way in which a reader may refuse.
        }
    }
    try {
        // The same bytes as the lists, the styles and the body that they number.
        numberedMarkupText(bytes, bytes, bytes, asked);
    } catch (const DamagedDocument &) {
    }
    const QString markup = QStringDecoder(plainTextEncoding(bytes))(bytes);
    htmlText(markup, asked, HtmlExtent::whole);
    htmlText(markup, asked, HtmlExtent::beginning);
    return 0;
}
