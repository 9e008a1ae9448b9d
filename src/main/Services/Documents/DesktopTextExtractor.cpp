/*
 * Picks a reader from a file's extension, has it turn the bytes into text, and sends the result
 * through normalize, which tidies it and cuts it to the limit. Word and RTF files go through
 * importDocument, which turns the readers' exceptions into messages for the user. A .doc is told
 * apart once more by its first bytes, as its name says little about its content. PDFs are read by
 * a separate helper program whose exit code and output are interpreted here. All of it blocks
 * except extractText, which moves the work to a worker thread.
 */
#include "Services/Documents/DesktopTextExtractor.h"

#include "Core/FileNames.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Domain/ServiceFailure.h"
#include "Platform/Files.h"
#include "Platform/Plugin.h"
#include "Platform/Programs.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/DocText.h"
#include "Services/Documents/Formats/DocxText.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/MimeHtml.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/RefusedDocument.h"
#include "Services/Documents/Formats/RtfText.h"
#include "Services/Documents/Formats/TextBudget.h"
#include "Services/Documents/PdfEngine.h"
#include "Services/Documents/PdfHelperProtocol.h"
#include "Services/Documents/RefusedFile.h"

#include <QFileInfo>

namespace DesktopTextExtractor {

namespace {

// Bounds the reading of HTML and plain text; Word and RTF files have the larger bound below.
constexpr qint64 mostTextBytes = 20 * 1024 * 1024;
constexpr qint64 largestDocument = 64 * 1024 * 1024;
constexpr int mostPdfPages = 50;

// Added after the cut, so a text that carries it is longer than the limit's maxChars.
const QString truncationNotice = u"\n\n[...内容已截断...]"_s;

/// Why a reader would not read the file; each message names the file.
Phrase refusal(RefusedDocument::Kind kind)
{
    switch (kind) {
    case RefusedDocument::Kind::passwordProtected:
        return text("Word 文档已加密，请先解密后再读取：%1", "Word document is password-protected: %1");
    case RefusedDocument::Kind::olderWord:
        return text("“%1”由过旧的 Word 版本保存，无法读取；请用 Word 另存为 .docx 后再试。",
            "“%1” was saved by a version of Word too old to read; save it again as .docx.");
    case RefusedDocument::Kind::wordXml:
        return text("“%1”是 Word 2003 XML 文档，无法读取；请用 Word 另存为 .docx 后再试。",
            "“%1” is a Word 2003 XML document, which cannot be read; save it again as .docx.");
    case RefusedDocument::Kind::wordPerfect:
        return text("“%1”是 WordPerfect 文档，无法读取；请另存为 .docx 后再试。",
            "“%1” is a WordPerfect document, which cannot be read; save it again as .docx.");
    }
    // Each case above returns, so a new kind needs a case of its own: reaching this point is
    // undefined behaviour.
    Q_UNREACHABLE();
}

// Shared path of the formats whose readers take the whole file and a limit in characters. Only the
// two exceptions about the document itself are translated here; others pass through unchanged.
QString importDocument(const QString &path, QString (*reader)(QByteArrayView, qsizetype), TextLimit limit)
{
    // Tested before reading, so that an oversized file gets its own message. A file of exactly 64
    // MiB still passes, and so does a missing one, whose size Qt gives as 0, which leaves it to
    // readFile.
    if (QFileInfo(path).size() > largestDocument)
        throw readFailure(path, text("文件过大。", "The file is too large."));
    try {
        return normalize(reader(readFile(path, largestDocument), limit.maxChars), limit);
    } catch (const RefusedDocument &refused) {
        throw RefusedFile(refusal(refused.kind).arg(QFileInfo(path).fileName()));
    } catch (const DamagedDocument &) {
        throw readFailure(
            path, text("文件已损坏、已加密或格式不符。", "The file is damaged, encrypted or in another format."));
    }
}

/// Whether the beginning of a file is a web page's: what programs that save "as Word" often write under a .doc.
bool isWebPage(QByteArrayView head)
{
    // A UTF-8 byte order mark is three bytes long and may stand before the first tag.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    // The cast matters where char is signed: a byte above 0x7F would otherwise become a negative
    // number and then a huge code point.
    while (!head.isEmpty() && QChar::isSpace(uchar(head.front())))
        head = head.sliced(1);
    // The size is compared first, so that a short head is not read past its end. Case is ignored,
    // so "<HTML" matches too.
    const auto begins = [&](QByteArrayView tag) {
        return head.size() >= tag.size() && qstrnicmp(head.data(), tag.data(), tag.size()) == 0;
    };
    return begins("<html") || begins("<!doctype html");
}

/// A file named .doc, read as Word opens it whatever its name says: a Word file of 6.0 to 2003, or an RTF file, a
/// .docx or a web page (also one saved whole as a MIME message) that a program wrote under that name.
QString wordFileText(QByteArrayView bytes, qsizetype mostCharacters)
{
    // The signatures are looked for in at most 512 bytes, so a web page after a longer run of
    // spaces is not recognised by isWebPage.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 512));
    if (head.startsWith("{\\rtf"))
        return rtfText(bytes, mostCharacters);
    // These four bytes begin a ZIP archive, which is what a .docx is.
    if (head.startsWith("PK\x03\x04"))
        return docxText(bytes, mostCharacters);
    // One character beyond the limit is asked for, so that normalize can tell a cut text from one
    // that just fits.
    if (isWebPage(head))
        return htmlText(bytes, mostCharacters + 1);
    if (isMimeMessage(bytes)) {
        // A message without a usable page falls through to the Word reader below.
        if (const std::optional<SavedPage> page = savedPage(bytes, true))
            return htmlText(page->html, mostCharacters + 1, page->charset);
    }
    return docText(bytes, mostCharacters);
}

} // namespace

// The lambda captures copies, since it may run after this call has returned.
Task<QString> extractText(QString path, TextLimit limit, QString fileExtension)
{
    return onWorker([path, limit, fileExtension] { return readText(path, limit, fileExtension); });
}

QString readText(const QString &path, TextLimit limit, const QString &fileExtension)
{
    // The extension is expected without its dot: ".pdf" would match none of the formats and be
    // read as plain text.
    const QString format = fileExtension.isEmpty() ? lowerExtension(path) : fileExtension.toLower();
    if (format == u"pdf")
        return extractPDF(path, limit);
    if (format == u"docx")
        return importDocument(path, docxText, limit);
    if (format == u"doc")
        return importDocument(path, wordFileText, limit);
    if (format == u"rtf")
        return importDocument(path, rtfText, limit);
    if (format == u"html" || format == u"htm")
        return normalize(htmlText(readFile(path, mostTextBytes), limit.maxChars + 1), limit);
    return extractPlainText(path, limit);
}

QString extractPDF(const QString &path, TextLimit limit)
{
    // Opening a pipe would block.
    const QFileInfo file(path);
    // A folder or a missing file ends here as well, with the same failure as a PDF that cannot be
    // opened.
    if (!file.isFile())
        throw unopenablePdf(path);

    // One character more, so that a text cut at the limit is told from one that ends there.
    const QStringList arguments{path, QString::number(mostPdfPages), QString::number(limit.maxChars + 1)};
    // The arguments are positional: path, most pages, most characters. A PDF that crashes or hangs
    // its reader takes down the helper rather than this process.
    const ProgramEnd end = runHelperProgram(pluginFolder() + u"/pdf-text"_s, arguments);
    // Time can run out in two ways: the runner ends the helper, or the helper gives up and says so
    // by its exit code. Memory and output size below work alike.
    if (end.passedTimeLimit || end.exitCode == PdfHelper::outOfTime) {
        throw ServiceFailure(text("读取 PDF 超时，它的内容可能无休止地循环：%1",
            "Reading the PDF took too long; its content may loop without end: %1")
                .arg(file.fileName()));
    }
    if (end.passedOutputLimit || end.exitCode == PdfHelper::outOfMemory) {
        throw ServiceFailure(text("PDF 过大，读取它的文字所需的内存超出限度：%1",
            "The PDF is too large to read its text within the memory allowed: %1")
                .arg(file.fileName()));
    }
    // Missing output becomes an empty answer, which lacks the mark below and so counts as a PDF
    // that cannot be opened.
    const QByteArray answer = end.output.value_or(QByteArray());
    if (answer == "locked")
        throw lockedPdf(path);
    // The mark keeps content apart from status: a PDF whose whole text is "locked" arrives as
    // "text:locked" and is not taken for a locked one.
    constexpr QByteArrayView textMark = "text:";
    if (!answer.startsWith(textMark))
        throw unopenablePdf(path);
    return normalize(QString::fromUtf8(answer.sliced(textMark.size())), limit);
}

QString extractPlainText(const QString &path, TextLimit limit)
{
    // Only as much is decoded as the limit needs.
    const QByteArray bytes = readFile(path, mostTextBytes);
    return normalize(
        readInSteps(bytes, plainTextEncoding(bytes), limit.maxChars, [](const QString &text, bool) { return text; }),
        limit);
}

QString stripHTML(const QString &html, TextLimit limit)
{
    return normalize(htmlText(html, limit.maxChars + 1, HtmlExtent::whole), limit);
}

// Tidying comes first, so that what it drops does not use up the limit. With maxChars 5, "abcdefg"
// is kept as "abcde" and gets the notice if the limit asks for one, while "abcde" comes back as it
// is.
QString normalize(QString content, TextLimit limit)
{
    content = tidiedText(std::move(content));
    const QString kept = firstCharacters(content, limit.maxChars);
    return limit.appendTruncationNotice && kept.size() < content.size() ? kept + truncationNotice : kept;
}

} // namespace DesktopTextExtractor
