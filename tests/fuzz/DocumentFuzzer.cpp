// Feeds every document reader the same bytes. tests/main/Services/Documents/fixtures makes a good seed corpus, and
// its word/alt-chunk.docx holds web pages saved whole.

#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/FieldInstruction.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/MimeHtml.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RefusedDocument.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/TextLimit.h"

#include <QStringDecoder>

#include <cstdlib>
#include <optional>

namespace {

/// The text, or none where the reader refuses the bytes, as damaged or for a reason that it names: the only ways in
/// which it may.
template <typename Read> std::optional<QString> outcome(Read read)
{
    try {
        return read();
    } catch (const DamagedDocument &) {
        return std::nullopt;
    } catch (const RefusedDocument &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    constexpr qsizetype asked = contextTextLimit.maxChars;
    for (const auto reader : {docText, docxText, rtfText})
        outcome([&] { return reader(bytes, asked); });
    // Markup reads the same a byte at a time as whole, wherever its steps cut it.
    const auto whole = outcome([&] { return wordMarkupText(bytes, asked, bytes.size()); });
    if (outcome([&] { return wordMarkupText(bytes, asked, 1); }) != whole)
        std::abort();
    // The same bytes as the lists, the styles and the body that they number.
    outcome([&] { return numberedMarkupText(bytes, bytes, bytes, asked); });
    const QString markup = QStringDecoder(plainTextEncoding(bytes).constData())(bytes);
    htmlText(markup, asked, HtmlExtent::whole);
    htmlText(markup, asked, HtmlExtent::beginning);
    htmlText(bytes, asked);
    // A web page saved whole, given whole and as its beginning, and the instruction of a field.
    savedPage(bytes, true);
    savedPage(bytes, false);
    fieldText(markup);
    return 0;
}
