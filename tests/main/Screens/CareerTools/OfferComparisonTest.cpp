/*
 * Checks on plain values, without a service or a window, how offers are grouped by currency and
 * ranked, how amounts are written for display and for editing, and how typed amounts are parsed.
 */
#include "Screens/CareerTools/OfferComparison.h"

#include "support/Testing.h"

#include <QLocale>

namespace {

// An amount left out stays empty, which is not the same as zero.
Offer offer(const QString &id, const QString &currency, std::optional<double> base, std::optional<double> bonus = {},
    std::optional<double> equity = {})
{
    return {.id = id, .baseSalary = base, .bonus = bonus, .equityValue = equity, .salaryCurrency = currency};
}

QStringList idsOf(const CurrencyGroup &group)
{
    QStringList ids;
    for (const Offer &each : group.offers)
        ids.append(each.id);
    return ids;
}

TEST(OfferComparisonTest, OffersAreGroupedByTheirCodeAsStoredAndRankedByTheirTotal)
{
    // In USD, g has 200 while a has 100 and c has 90 + 5 + 5 = 100, so a and c tie and keep their
    // order. In CNY, b and e both reach 60.
    const QList<Offer> offers{
        offer("a", "USD", 100),
        offer("b", "CNY", 50, 10),
        offer("c", "USD", 90, 5, 5),
        offer("d", "usd", 1),
        offer("e", "CNY", 30, 30),
        offer("f", "", {}),
        offer("g", "USD", 200),
    };
    const QList<CurrencyGroup> groups = groupedByCurrency(offers);
    // Groups are sorted by code with capitals before small letters, and "usd" is not merged with
    // "USD".
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].currency, "");
    EXPECT_EQ(groups[1].currency, "CNY");
    EXPECT_EQ(idsOf(groups[1]), QStringList({"b", "e"})); // equal totals keep their order
    EXPECT_EQ(idsOf(groups[2]), QStringList({"g", "a", "c"}));
    EXPECT_EQ(groups[3].currency, "usd");
    // A best offer is marked among three, but not in a group of one.
    EXPECT_TRUE(groups[2].marksBest());
    EXPECT_FALSE(groups[3].marksBest());
}

TEST(OfferComparisonTest, AmountsShowTheirWholePartInTheLocaleWithoutAnExponent)
{
    // wholeAmount() follows the default locale, so it is set before the separators are checked.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(wholeAmount(1999.99), "1,999");
    // Cutting the fraction off a small negative amount must not leave "-0".
    EXPECT_EQ(wholeAmount(-0.5), "0");
    EXPECT_EQ(wholeAmount(1e20), "100,000,000,000,000,000,000");
    // Doubling the largest double gives infinity, which like NaN has no digits to show.
    EXPECT_EQ(wholeAmount(std::numeric_limits<double>::max() * 2), "—");
    EXPECT_EQ(wholeAmount(std::nan("")), "—");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(wholeAmount(450000.75), "450.000");

    // The German locale is still set here: the text for an edit field has no separators in any
    // case.
    EXPECT_EQ(amountFieldText(300000.9), "300000");
    EXPECT_EQ(amountFieldText(-5.5), "-5");
    EXPECT_EQ(amountFieldText(1e20), "100000000000000000000");
    EXPECT_EQ(amountFieldText({}), "");
}

TEST(OfferComparisonTest, TypedAmountsMayHoldSeparatorsButMustBeFiniteAndNotNegative)
{
    // Blank text is valid but has no value, whereas "0" is valid with the value 0. "1e999" is too
    // large for a double and so counts as invalid.
    const struct {
        QString typed;
        bool valid;
        std::optional<double> value;
    } cases[] = {
        {"", true, {}},
        {"  ", true, {}},
        {"1,200,000", true, 1200000},
        {"1，200，000", true, 1200000},
        {" 1 200 000 ", true, 1200000},
        {"1.5", true, 1.5},
        {"1e3", true, 1000},
        {"0", true, 0},
        {"-5", false, {}},
        {"abc", false, {}},
        {"inf", false, {}},
        {"1e999", false, {}},
    };
    for (const auto &[typed, valid, value] : cases) {
        const ParsedAmount parsed = parsedAmount(typed);
        EXPECT_EQ(parsed.valid, valid) << typed.toStdString();
        EXPECT_EQ(parsed.value, value) << typed.toStdString();
    }
}

} // namespace
