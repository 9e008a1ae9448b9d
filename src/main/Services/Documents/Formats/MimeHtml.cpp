#include "Services/Documents/Formats/MimeHtml.h"

#include <QList>

#include <algorithm>

namespace {

/// Parts nest as deep as a message's alternatives hold related parts; a message nested deeper is not a saved page.
constexpr int deepestParts = 4;

struct Part {
    QByteArray headers; // unfolded, one to a line
    QByteArrayView body;
};

/// Where a line ends, past its line end; the end of the bytes if it has none.
qsizetype lineEnd(QByteArrayView bytes, qsizetype from)
{
    const qsizetype end = bytes.indexOf('\n', from);
    return end < 0 ? bytes.size() : end + 1;
}

QByteArrayView withoutLineEnd(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

/// The headers, up to the first empty line, and the body after it; a line that begins with white space continues
/// the header before it.
Part split(QByteArrayView entity)
{
    Part part;
    qsizetype at = 0;
    while (at < entity.size()) {
        const qsizetype end = lineEnd(entity, at);
        const QByteArrayView line = withoutLineEnd(entity.sliced(at, end - at));
        at = end;
        if (line.isEmpty()) {
            part.body = entity.sliced(at);
            return part;
        }
        if ((line.front() == ' ' || line.front() == '\t') && !part.headers.isEmpty())
            part.headers.append(' ').append(line.trimmed());
        else
            part.headers.append('\n').append(line);
    }
    return part;
}

/// The value of a header, without its parameters' separator kept apart; empty if there is none.
QByteArray header(const QByteArray &headers, QByteArrayView name)
{
    for (const QByteArray &line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

/// The type and subtype of a content type, in lower case.
QByteArray mediaType(const QByteArray &contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.first(semicolon)).trimmed().toLower();
}

/// A parameter of a header's value, without its quotes.
QByteArray parameter(const QByteArray &value, QByteArrayView name)
{
    for (const QByteArray &whole : value.split(';')) {
        QByteArrayView item = whole;
        item = item.trimmed();
        const qsizetype equals = item.indexOf('=');
        if (equals <= 0 || item.first(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView found = item.sliced(equals + 1).trimmed();
        if (found.size() >= 2 && found.front() == '"' && found.back() == '"')
            found = found.sliced(1, found.size() - 2);
        return found.toByteArray();
    }
    return {};
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/// Each "=XX" is the byte of that value, and "=" at the end of a line joins it to the next. Of a beginning, an escape
/// that it cuts is left out; one that is not an escape stays as it is.
QByteArray quotedPrintable(QByteArrayView text, bool isWhole)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '=') {
            bytes.append(c);
            continue;
        }
        if (!isWhole && at + 2 >= text.size())
            break;
        qsizetype soft = at + 1;
        while (soft < text.size() && (text[soft] == ' ' || text[soft] == '\t'))
            ++soft;
        if (soft < text.size() && (text[soft] == '\n' || text[soft] == '\r')) {
            at = text[soft] == '\r' && soft + 1 < text.size() && text[soft + 1] == '\n' ? soft + 1 : soft;
            continue;
        }
        const int high = at + 1 < text.size() ? hexValue(text[at + 1]) : -1;
        const int low = at + 2 < text.size() ? hexValue(text[at + 2]) : -1;
        if (high >= 0 && low >= 0) {
            bytes.append(char(high * 16 + low));
            at += 2;
        } else {
            bytes.append(c);
        }
    }
    return bytes;
}

/// Base64 in lines; of a beginning, the last group that it cuts is left out.
QByteArray base64(QByteArrayView text, bool isWhole)
{
    QByteArray letters;
    letters.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
            || c == '=')
            letters.append(c);
    }
    if (!isWhole)
        letters.truncate(letters.size() - letters.size() % 4);
    return QByteArray::fromBase64(letters);
}

/// The body of the part with its transfer encoding undone.
QByteArray decodedBody(const Part &part, bool isWhole)
{
    const QByteArray encoding = header(part.headers, "Content-Transfer-Encoding").toLower();
    if (encoding == "quoted-printable")
        return quotedPrintable(part.body, isWhole);
    if (encoding == "base64")
        return base64(part.body, isWhole);
    return part.body.toByteArray();
}

/// The entities of a multipart body, between the lines of its boundary; the last one is cut if the closing line is
/// not there.
QList<std::pair<QByteArrayView, bool>> entities(QByteArrayView body, const QByteArray &boundary, bool isWhole)
{
    QList<std::pair<QByteArrayView, bool>> found;
    const QByteArray delimiter = "--" + boundary;
    qsizetype start = -1;
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype end = lineEnd(body, at);
        const QByteArrayView line = withoutLineEnd(body.sliced(at, end - at));
        if (line.startsWith(delimiter) && line.sliced(delimiter.size()).trimmed().isEmpty()) {
            if (start >= 0)
                found.append({body.sliced(start, at - start), true});
            start = end;
        } else if (line.startsWith(delimiter + "--")) {
            if (start >= 0)
                found.append({body.sliced(start, at - start), true});
            return found;
        }
        at = end;
    }
    if (start >= 0)
        found.append({body.sliced(start), isWhole});
    return found;
}

std::optional<SavedPage> pageIn(QByteArrayView entity, bool isWhole, int depth)
{
    const Part part = split(entity);
    const QByteArray contentType = header(part.headers, "Content-Type");
    const QByteArray type = mediaType(contentType);
    if (type == "text/html")
        return SavedPage{decodedBody(part, isWhole), parameter(contentType, "charset"), isWhole};
    const QByteArray boundary = parameter(contentType, "boundary");
    if (!type.startsWith("multipart/") || boundary.isEmpty() || depth >= deepestParts)
        return std::nullopt;
    for (const auto &[inner, isInnerWhole] : entities(part.body, boundary, isWhole)) {
        if (auto page = pageIn(inner, isInnerWhole, depth + 1))
            return page;
    }
    return std::nullopt;
}

} // namespace

bool isMimeMessage(QByteArrayView bytes)
{
    const QByteArrayView line = withoutLineEnd(bytes.first(lineEnd(bytes, 0)));
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && std::all_of(line.begin(), line.begin() + colon, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::optional<SavedPage> savedPage(QByteArrayView message, bool isWhole)
{
    return pageIn(message, isWhole, 0);
}
