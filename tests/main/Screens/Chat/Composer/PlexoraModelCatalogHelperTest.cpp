/*
 * Checks the functions that group, version, search and label the models of a catalog and choose
 * their icons. They are called directly, without a window. Most tests run a table of cases through
 * one function, and the lists are flattened to strings so that one comparison covers both
 * membership and order.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"

#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"
#include "support/Testing.h"

using namespace PlexoraModelCatalogHelper;

namespace {

QString idsOf(const Models &models)
{
    QStringList ids;
    for (const DesktopChatModel &model : models)
        ids.append(model.id);
    return ids.join(u' ');
}

// Gives one line per group, such as "Expert: deep", with the ids in the order of the group.
QStringList outline(const QList<ModelGroup> &groups)
{
    QStringList lines;
    for (const ModelGroup &group : groups)
        lines.append(group.label + u": "_s + idsOf(group.items));
    return lines;
}

TEST(ModelCatalog, GroupsInAFixedOrderWithTheStrongestTierFirst)
{
    // The provider is matched whatever its case. Within it, deep leads as the hard one, quick and
    // brisk tie and keep their catalog order, and painter comes last despite being hard, because
    // it makes images. An unknown provider goes to "Other" in both groupings, whatever its tier.
    const Models models{
        {.id = "stranger", .provider = "acme", .autoDifficulty = "Hard"},
        {.id = "painter", .provider = "zhipu", .autoDifficulty = "hard", .hasImageGeneration = true},
        {.id = "quick", .provider = "Zhipu", .autoDifficulty = "simple"},
        {.id = "deep", .provider = "zhipu", .autoDifficulty = "hard"},
        {.id = "brisk", .provider = "zhipu", .autoDifficulty = "simple"},
        {.id = "plain", .provider = "OpenAI", .autoDifficulty = "medium"},
    };
    EXPECT_THAT(outline(grouped(models, PlexoraModelGrouping::provider)),
        testing::ElementsAre("OpenAI: plain", "Zhipu GLM: deep quick brisk painter", "Other: stranger"));
    EXPECT_THAT(outline(grouped(models, PlexoraModelGrouping::tier)),
        testing::ElementsAre(
            "Expert: deep", "Standard: plain", "Fast: quick brisk", "Image Gen: painter", "Other: stranger"));
}

TEST(ModelCatalog, TellsTheNewestOfEachSeries)
{
    // Versions compare as numbers, so 3.10 beats 3.9, though not as text. Of two ids that differ
    // only in case, the first listed wins. A model without a series counts as the newest of its
    // own.
    const Models models{
        {.id = "auto"},
        {.id = "a-3.9", .series = "a"},
        {.id = "a-3.10", .series = "a"},
        {.id = "A-3.10", .series = "a"},
        {.id = "loner"},
    };
    // A named latest model overrides the version order. If it is not in the catalog, the order
    // decides after all; if it lies outside the series, the whole series is older.
    const std::pair<SeriesLatest, QString> cases[] = {
        {{}, "a-3.10 loner"},
        {{{"a", "a-3.9"}}, "a-3.9 loner"},
        {{{"a", "withdrawn"}}, "a-3.10 loner"},
        {{{"a", "loner"}}, "loner"},
    };
    for (const auto &[seriesLatest, newest] : cases) {
        const auto [latest, older] = partitionVersions(models, seriesLatest);
        EXPECT_EQ(idsOf(latest), newest);
        // Four of the five models, since "auto" belongs to neither list.
        EXPECT_EQ(latest.size() + older.size(), 4);
    }
}

TEST(ModelCatalog, ReadsTheSeriesFromTheIDUnlessTheCatalogKnowsIt)
{
    const SeriesLatest known{{"known", "any"}};
    // A series that the catalog knows wins over the id. Otherwise the id decides if it can be
    // read, and if not, the given series stays: gpt-4o keeps "unknown".
    const std::tuple<QString, QString, QString> cases[] = {
        {"openai/gpt-5-sol", "", "picker:openai-sol"},
        {"openai/gpt-5.2", "unknown", "picker:openai-astra"},
        {"openai/gpt-5-sol", "known", "known"},
        {"openai/gpt-4o", "unknown", "unknown"},
        {"openai/gpt-", "", "openai/gpt-"},
    };
    for (const auto &[id, series, expected] : cases)
        EXPECT_EQ(selectorSeries({.id = id, .series = series}, known), expected);
}

TEST(ModelCatalog, SearchesAndLabelsInTheCurrentLanguage)
{
    const DesktopChatModel model{
        .id = "t/one", .displayName = "First", .provider = "tencent", .autoDifficulty = "hard"};
    // Queries are trimmed and ignore case. They match the name, part of the id, the label of the
    // provider, the raw difficulty or the label of the tier; a blank one matches everything.
    for (const char *query : {" \n", " FIRST ", "T/O", "hunyuan", "hard", "expert"})
        EXPECT_TRUE(matches(model, query)) << query;
    EXPECT_FALSE(matches(model, "专家"));
    EXPECT_EQ(effortLabel("XHIGH"), "Extra High");
    // An effort without a label of its own is shown as it was given.
    EXPECT_EQ(effortLabel("Ultra"), "Ultra");

    // The translated label matches only in its own language, while the English one keeps matching.
    interfaceLanguage() = "zh";
    EXPECT_TRUE(matches(model, "专家"));
    EXPECT_TRUE(matches(model, "expert"));
    EXPECT_EQ(effortLabel(""), "默认");
}

TEST(ModelIcon, ComesFromTheReferenceBeforeTheProvider)
{
    // A URL or a plain file name gives its stem. Embedded image data has no name and falls back to
    // the provider, but a reference into an icon set does not.
    const std::tuple<std::optional<QString>, QString, QString> cases[] = {
        {"https://example.com/icons/kimi-color.png", "xai", "kimi-color"},
        {"unheard-of.svg", "xai", "unheard-of"},
        {"lucide:atom", "xai", ""},
        {"data:image/png;base64,AAAA", "xai", "grok-color"},
        {std::nullopt, "XAI", "grok-color"},
        {"", "xiaomi", ""},
    };
    for (const auto &[icon, provider, stem] : cases)
        EXPECT_EQ(iconStem({.provider = provider, .icon = icon}), stem);
}

} // namespace
