#include "Services/Documents/Formats/HtmlText.h"

#include "Core/Literals.h"
#include "Core/TextRules.h"
#include "Services/Documents/Formats/CharacterReferences.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

// Elements and tags are found by hand: as regular expressions, each one that is never closed searches
// to the end of the text again.

QString withoutScriptsAndStyles(QStringView html, HtmlExtent extent)
{
    QStringList names = {u"script"_s, u"style"_s};
    QString result;
    qsizetype copied = 0;
    for (qsizetype start = html.indexOf(u'<'); start >= 0; start = html.indexOf(u'<', std::max(start + 1, copied))) {
        const QStringView tag = html.sliced(start + 1);
        const auto name = std::ranges::find_if(
            names, [tag](const QString &candidate) { return tag.startsWith(candidate, Qt::CaseInsensitive); });
        if (name == names.end())
            continue;

        const QString endTag = u"</"_s + *name + u'>';
        const qsizetype content = html.indexOf(u'>', start);
        const qsizetype end = content < 0 ? -1 : html.indexOf(endTag, content, Qt::CaseInsensitive);
        if (end < 0 && extent == HtmlExtent::beginning)
            return result.append(html.sliced(copied, start - copied));
        if (end < 0) {
            names.erase(name);
            continue;
        }
        result.append(html.sliced(copied, start - copied)).append(u' ');
        copied = end + endTag.size();
    }
    return result.append(html.sliced(copied));
}

/// Text between tags with its references decoded, no more of it than the budget's characters. Where the text may have
/// been cut, a reference at its end may have been too, and is left out.
void appendText(QString &result, QStringView text, const TextBudget &budget, bool mayBeCut = false)
{
    const qsizetype most = budget.characters() + 1;
    const qsizetype start = result.size();
    appendDecoded(result, mayBeCut ? text.first(unfinishedReference(text)) : text, mostCodeUnits(most) + 2);
    if (result.size() - start > most)
        result.truncate(start + firstCharacters(QStringView(result).sliced(start), most).size());
}

QString withoutTags(QStringView html, TextBudget &budget, HtmlExtent extent)
{
    const bool isBeginning = extent == HtmlExtent::beginning;
    QString result;
    qsizetype copied = 0;
    for (qsizetype start = html.indexOf(u'<'); start >= 0;) {
        if (budget.isSpent(result))
            return result;
        const qsizetype end = html.indexOf(u'>', start);
        if (end < 0 && isBeginning) {
            appendText(result, html.sliced(copied, start - copied), budget);
            return result;
        }
        if (end < 0)
            break;
        if (end > start + 1) {
            appendText(result, html.sliced(copied, start - copied), budget);
            result.append(u' ');
            copied = end + 1;
        }
        start = html.indexOf(u'<', end);
    }
    appendText(result, html.sliced(copied), budget, isBeginning);
    return result;
}

/// The charset that a page declares in a meta element, either as its own attribute or in the content type.
QByteArray metaCharset(QByteArrayView bytes)
{
    constexpr qsizetype headBytes = 64 << 10;
    const QByteArray head = bytes.first(std::min(bytes.size(), headBytes)).toByteArray().toLower();
    for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 1)) {
        const qsizetype end = head.indexOf('>', meta);
        const QByteArrayView tag = QByteArrayView(head).sliced(meta, (end < 0 ? head.size() : end) - meta);
        qsizetype at = tag.indexOf("charset");
        if (at < 0)
            continue;
        at += qsizetype(std::strlen("charset"));
        const auto skip = [&](QByteArrayView these) {
            while (at < tag.size() && these.contains(tag[at]))
                ++at;
        };
        skip(" \t\n\r\f");
        if (at >= tag.size() || tag[at] != '=')
            continue;
        ++at;
        skip(" \t\n\r\f\"'");
        const qsizetype label = at;
        while (at < tag.size() && !QByteArrayView(" \t\n\r\f\"';/>").contains(tag[at]))
            ++at;
        if (const QByteArray encoding = declaredEncoding(tag.sliced(label, at - label)); !encoding.isEmpty())
            return encoding;
    }
    return {};
}

} // namespace

QString htmlText(const QString &html, qsizetype mostCharacters, HtmlExtent extent)
{
    static const QRegularExpression lineEnd(uR"(<br\s*+/?>|</(?:p|div|li|h[1-6]|tr)>)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    TextBudget budget(mostCharacters);
    return withoutTags(withoutScriptsAndStyles(html, extent).replace(lineEnd, u"\n"_s), budget, extent);
}

QByteArray htmlEncoding(QByteArrayView bytes, QByteArrayView charset)
{
    // A byte-order mark outweighs any declaration, as it does in a browser.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return plainTextEncoding(bytes, TextMarkup::tags);
    if (const QByteArray declared = declaredEncoding(charset); !declared.isEmpty())
        return declared;
    const QByteArray own = metaCharset(bytes);
    return own.isEmpty() ? plainTextEncoding(bytes, TextMarkup::tags) : own;
}

QString htmlText(QByteArrayView bytes, qsizetype mostCharacters, QByteArrayView charset)
{
    // A beginning gives one character more than asked where there is more, and that one may be cut.
    return readInSteps(bytes, htmlEncoding(bytes, charset), std::max<qsizetype>(mostCharacters - 1, 0),
        [mostCharacters](const QString &html, bool isWhole) {
            return htmlText(html, mostCharacters, isWhole ? HtmlExtent::whole : HtmlExtent::beginning);
        });
}
