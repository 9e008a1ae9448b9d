#pragma once

#include "Domain/Offer.h"

/// The offers in one currency, the highest total compensation first. Amounts in different currencies are never
/// compared.
struct CurrencyGroup {
    QString currency;
    QList<Offer> offers;

    /// The first offer is marked as the best only where there is another to compare it with.
    bool marksBest() const { return offers.size() >= 2; }
    bool operator==(const CurrencyGroup &) const = default;
};

/// One group per currency code exactly as stored, in the order of the codes; offers of equal totals keep their order.
QList<CurrencyGroup> groupedByCurrency(const QList<Offer> &offers);

/// An amount without its fraction, grouped as the user's locale writes numbers: "450,000". "—" for one that is not
/// finite.
QString wholeAmount(double amount);

/// An amount without its fraction in plain digits, for a field to edit: "-300000". Empty when there is none.
QString amountFieldText(std::optional<double> amount);

/// What an amount field holds once the separators that people type are taken out: empty for no amount.
struct ParsedAmount {
    bool valid = true;
    std::optional<double> value;
};
/// Takes "1,200,000", "1，200，000", "1 200 000", "1.5" and "1e3"; refuses a negative, infinite or unreadable one.
ParsedAmount parsedAmount(const QString &typed);
