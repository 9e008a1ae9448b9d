#include "Services/Documents/Formats/HtmlText.h"

#include "Core/Literals.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Elements and tags are found by hand: as regular expressions, each one that is never closed searches
// to the end of the text again.

QString withoutScriptsAndStyles(QStringView html)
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
        if (end < 0) {
            names.erase(name);
            continue;
        }
        result.append(html.sliced(copied, start - copied)).append(u' ');
        copied = end + endTag.size();
    }
    return result.append(html.sliced(copied));
}

QString withoutTags(QStringView html)
{
    QString result;
    qsizetype copied = 0;
    for (qsizetype start = html.indexOf(u'<'); start >= 0;) {
        const qsizetype end = html.indexOf(u'>', start);
        if (end < 0)
            break;
        if (end > start + 1) {
            result.append(html.sliced(copied, start - copied)).append(u' ');
            copied = end + 1;
        }
        start = html.indexOf(u'<', end);
    }
    return result.append(html.sliced(copied));
}

} // namespace

QString htmlText(const QString &html)
{
    static const QRegularExpression lineEnd(uR"(<br\s*+/?>|</(?:p|div|li|h[1-6]|tr)>)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    // The ampersand comes last, so that an escaped entity is not decoded twice.
    return withoutTags(withoutScriptsAndStyles(html).replace(lineEnd, u"\n"_s))
        .replace("&nbsp;"_L1, " "_L1)
        .replace("&lt;"_L1, "<"_L1)
        .replace("&gt;"_L1, ">"_L1)
        .replace("&quot;"_L1, "\""_L1)
        .replace("&amp;"_L1, "&"_L1);
}
