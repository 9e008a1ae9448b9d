#include "Services/Documents/Formats/HtmlText.h"

#include "Core/Literals.h"
#include "Core/TextRules.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QRegularExpression>

#include <algorithm>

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

/// Text between tags, no more of it than the budget's characters.
void appendText(QString &result, QStringView text, const TextBudget &budget)
{
    const qsizetype most = budget.characters() + 1;
    result.append(text.size() > most ? firstCharacters(text, most) : text);
}

QString withoutTags(QStringView html, TextBudget &budget, HtmlExtent extent)
{
    QString result;
    qsizetype copied = 0;
    for (qsizetype start = html.indexOf(u'<'); start >= 0;) {
        if (budget.isSpent(result))
            return result;
        const qsizetype end = html.indexOf(u'>', start);
        if (end < 0 && extent == HtmlExtent::beginning) {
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
    appendText(result, html.sliced(copied), budget);
    return result;
}

} // namespace

QString htmlText(const QString &html, qsizetype mostCharacters, HtmlExtent extent)
{
    static const QRegularExpression lineEnd(uR"(<br\s*+/?>|</(?:p|div|li|h[1-6]|tr)>)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    // Each entity decoded takes up to six characters.
    constexpr qsizetype longestEntity = 6;
    TextBudget budget(longestEntity * (mostCharacters + 1));
    QString text = withoutTags(withoutScriptsAndStyles(html, extent).replace(lineEnd, u"\n"_s), budget, extent);
    if (extent == HtmlExtent::beginning) {
        const qsizetype entity = text.lastIndexOf(u'&');
        if (entity >= 0 && entity + longestEntity > text.size() && !text.sliced(entity).contains(u';'))
            text.truncate(entity);
    }
    // The ampersand comes last, so that an escaped entity is not decoded twice.
    return text.replace("&nbsp;"_L1, " "_L1)
        .replace("&lt;"_L1, "<"_L1)
        .replace("&gt;"_L1, ">"_L1)
        .replace("&quot;"_L1, "\""_L1)
        .replace("&amp;"_L1, "&"_L1);
}
