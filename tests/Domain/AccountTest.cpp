/*
 * Checks how a typed login name is cleaned up or refused for each region, and which label stands
 * for a user. An absent result means that the input cannot be sent.
 */
#include "Domain/LoginRegion.h"
#include "Domain/User.h"
#include "support/Testing.h"

TEST(LoginRegion, AcceptsOnlyWhatTheRegionSignsInWith)
{
    using enum LoginRegion;
    // A Chinese number loses its punctuation and one country prefix, so "+86 (138) 0013-8000"
    // becomes 13800138000. A second 86, a leading 00, a tab inside or full-width digits are
    // refused. An e-mail address is trimmed but keeps its capitals.
    const struct {
        LoginRegion region;
        QString typed;
        std::optional<QString> sent;
    } cases[]{
        {china, " +86 (138) 0013-8000\n", "13800138000"},
        {china, "8619900138000", "19900138000"},
        {china, "12800138000", {}},
        {china, "1380013800", {}},
        {china, "008613800138000", {}},
        {china, "+868613800138000", {}},
        {china, "138\t00138000", {}},
        {china, "１３８００１３８０００", {}},
        {china, "mei@example.com", {}},
        {overseas, " Mei@Example.com\n", "Mei@Example.com"},
        {overseas, "mei@.com", "mei@.com"},
        {overseas, "@example.com", {}},
        {overseas, "mei.lin@example", {}},
        {overseas, "mei@lin@example.com", {}},
        {overseas, "mei\u00a0lin@example.com", {}},
    };
    for (const auto &[region, typed, sent] : cases)
        EXPECT_EQ(normalizedIdentifier(region, typed), sent) << qPrintable(typed);

    // Case and outer spaces are ignored; "zh" is no name for china and falls to overseas.
    EXPECT_EQ(loginRegionNamed(" CN "), china);
    EXPECT_EQ(loginRegionNamed("zh"), overseas);
}

TEST(User, IsLabelledByTheFirstThingKnownOfThem)
{
    // A name of one space still wins over the e-mail address, because being empty is what counts,
    // not being blank.
    EXPECT_EQ((User{.email = "mei@example.com", .name = " "}).displayLabel(), " ");
    EXPECT_EQ((User{.email = "", .phoneNumber = "13800138000"}).displayLabel(), "13800138000");
    EXPECT_EQ(User().displayLabel(), "Quorvanta");
}
