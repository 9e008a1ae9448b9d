/*
 * Groups offers for comparison and converts amounts between numbers and text. amountFieldText and
 * parsedAmount are the two directions of an edit field; wholeAmount is for display, as its
 * locale's separators need not be ones that parsedAmount takes out.
 */
#include "Screens/CareerTools/OfferComparison.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

QList<CurrencyGroup> groupedByCurrency(const QList<Offer> &offers)
{
    QStringList codes;
    for (const Offer &offer : offers) {
        if (!codes.contains(offer.salaryCurrency))
            codes.append(offer.salaryCurrency);
    }
    // Offers of USD 100, CNY 300 and CNY 500 give the codes CNY, USD and then the groups CNY (500,
    // 300) and USD (100).
    std::ranges::sort(codes, [](const QString &a, const QString &b) { return a.compare(b) < 0; });

    QList<CurrencyGroup> groups;
    for (const QString &code : codes) {
        CurrencyGroup group{code, {}};
        for (const Offer &offer : offers) {
            if (offer.salaryCurrency == code)
                group.offers.append(offer);
        }
        std::ranges::stable_sort(
            group.offers, [](const Offer &a, const Offer &b) { return a.totalCompensation() > b.totalCompensation(); });
        groups.append(group);
    }
    return groups;
}

QString wholeAmount(double amount)
{
    if (!std::isfinite(amount))
        return u"—"_s;
    // Adding 0.0 turns a negative zero into a plain one: -0.4 truncates to -0.0, which must not
    // show a minus sign.
    return QLocale().toString(std::trunc(amount) + 0.0, 'f', 0);
}

QString amountFieldText(std::optional<double> amount)
{
    if (!amount || !std::isfinite(*amount))
        return {};
    return QString::number(std::trunc(*amount) + 0.0, 'f', 0);
}

ParsedAmount parsedAmount(const QString &typed)
{
    QString text = typed;
    // A comma is always a separator here, never a decimal sign: "1,200,000" becomes "1200000".
    text.remove(u',').remove(u'，').remove(u' ');
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return {.valid = false, .value = {}};
    return {.valid = true, .value = value};
}
