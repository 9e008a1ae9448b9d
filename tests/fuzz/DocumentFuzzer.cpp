// Feeds every document reader the same bytes. tests/main/Services/Documents/fixtures makes a good seed corpus.

#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/TextLimit.h"

#include <cstdlib>
#include <optional>

namespace {

/// The text, or none where the reader refuses the bytes: as damaged, or as of a kind that it does not read, the only
/// ways in which it may.
template <typename Read> std::optional<QString> outcome(Read read)
{
    try {
        return read();
    } catch (const DamagedDocument &) {
        return std::nullopt;
    } catch (const UnreadableKind &) {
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
    const QString markup = QStringDecoder(plainTextEncoding(bytes))(bytes);
    htmlText(markup, asked, HtmlExtent::whole);
    htmlText(markup, asked, HtmlExtent::beginning);
    return 0;
}
