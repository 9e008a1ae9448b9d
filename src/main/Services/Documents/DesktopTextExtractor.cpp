#include "Services/Documents/DesktopTextExtractor.h"

#include "Core/FileNames.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Domain/ServiceFailure.h"
#include "Platform/Files.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/PdfEngine.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace DesktopTextExtractor {

namespace {

constexpr qint64 mostTextBytes = 20 * 1024 * 1024;
constexpr qint64 largestDocument = 64 * 1024 * 1024;
constexpr qsizetype firstDecodingStep = 256 * 1024;
constexpr int mostPdfPages = 50;

const QString truncationNotice = u"\n\n[...内容已截断...]"_s;

ServiceFailure unreadable(const QString &path, const QString &reason)
{
    const QString name = QFileInfo(path).fileName();
    return ServiceFailure(text("无法读取“%1”：%2", "Couldn’t read “%1”: %2").arg(name, reason));
}

QString importDocument(const QString &path, QString (*reader)(QByteArrayView), TextLimit limit)
{
    if (QFileInfo(path).size() > largestDocument)
        throw unreadable(path, text("文件过大。", "The file is too large."));
    try {
        return normalize(reader(readFile(path, largestDocument)), limit);
    } catch (const DamagedDocument &) {
        throw unreadable(
            path, text("文件已损坏、已加密或格式不符。", "The file is damaged, encrypted or in another format."));
    }
}

QString tidied(QString raw)
{
    return raw.remove(QChar::Null).replace("\r\n"_L1, "\n"_L1).replace(u'\r', u'\n').trimmed();
}

bool isLongerThan(const QString &content, qsizetype characters)
{
    return firstCharacters(content, characters).size() < content.size();
}

} // namespace

Task<QString> extractText(QString path, TextLimit limit, QString fileExtension)
{
    return onWorker([path, limit, fileExtension] { return readText(path, limit, fileExtension); });
}

QString readText(const QString &path, TextLimit limit, const QString &fileExtension)
{
    const QString format = fileExtension.isEmpty() ? lowerExtension(path) : fileExtension.toLower();
    if (format == u"pdf")
        return extractPDF(path, limit);
    if (format == u"docx")
        return importDocument(path, docxText, limit);
    if (format == u"doc")
        return importDocument(path, docText, limit);
    if (format == u"rtf")
        return importDocument(path, rtfText, limit);
    if (format == u"html" || format == u"htm")
        return stripHTML(extractPlainText(path, {.maxChars = limit.maxChars}), limit);
    return extractPlainText(path, limit);
}

QString extractPDF(const QString &path, TextLimit limit)
{
    const std::unique_ptr<PdfDocument> document = openPdf(path);
    const int pageCount = std::min(document->pageCount(), mostPdfPages);
    QStringList pages;
    qsizetype collected = 0;
    for (int page = 0; page < pageCount && collected < limit.maxChars; ++page) {
        const QString pageText = document->pageText(page).trimmed();
        if (!pageText.isEmpty())
            pages.append(pageText);
        collected += characterCount(pageText);
    }
    return normalize(pages.join(u"\n\n"), limit);
}

QString extractPlainText(const QString &path, TextLimit limit)
{
    const QByteArray bytes = readFile(path, mostTextBytes);
    const QStringConverter::Encoding encoding = plainTextEncoding(bytes);

    // Only as much is decoded as the limit needs. The last character of a part may be incomplete, so it must
    // lie beyond the limit.
    for (qsizetype length = firstDecodingStep; length < bytes.size(); length *= 4) {
        const QString part = tidied(QStringDecoder(encoding)(QByteArrayView(bytes).first(length)));
        if (part.size() > limit.maxChars && isLongerThan(part, limit.maxChars + 1))
            return normalize(part, limit);
    }
    return normalize(QStringDecoder(encoding, QStringDecoder::Flag::Stateless)(bytes), limit);
}

QString stripHTML(const QString &html, TextLimit limit)
{
    return normalize(htmlText(html), limit);
}

QString normalize(QString content, TextLimit limit)
{
    content = tidied(std::move(content));
    const QString kept = firstCharacters(content, limit.maxChars);
    return limit.appendTruncationNotice && kept.size() < content.size() ? kept + truncationNotice : kept;
}

} // namespace DesktopTextExtractor
