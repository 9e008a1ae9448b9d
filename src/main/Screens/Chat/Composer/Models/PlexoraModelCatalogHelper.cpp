/*
 * Sorts a model catalog for display: it names providers, tiers and efforts, groups models by one
 * of the first two, and separates the newest model of each series from its older versions. Fixed
 * tables give both the labels and the order of the groups. partitionVersions() finds each model's
 * series with selectorSeries() and lets newestOf() choose one model from it; grouped() then
 * arranges whichever models the caller passes.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"

#include "Core/TextRules.h"

#include <QSet>

#include <algorithm>
#include <span>

Phrase title(PlexoraModelGrouping grouping)
{
    return grouping == PlexoraModelGrouping::tier ? text("按分类", "By Tier") : text("按厂商", "By Provider");
}

namespace PlexoraModelCatalogHelper {
namespace {

// Holds views, not copies, so the text behind them must outlive the Term. label() picks the
// language at each call and returns a string of its own.
struct Term {
    QStringView key, chinese, english;

    QString label() const { return (isChineseInterface() ? chinese : english).toString(); }
};

constexpr Term other{u"other", u"其他", u"Other"};

// Groups appear in this order, and "other" takes in the providers that are not named here.
constexpr Term providerOrder[] = {
    {u"anthropic", u"Anthropic", u"Anthropic"},
    {u"openai", u"OpenAI", u"OpenAI"},
    {u"google", u"Google", u"Google"},
    {u"xai", u"xAI", u"xAI"},
    {u"deepseek", u"DeepSeek", u"DeepSeek"},
    {u"tencent", u"腾讯混元", u"Tencent Hunyuan"},
    {u"volcengine", u"字节豆包", u"ByteDance Doubao"},
    {u"moonshot", u"Moonshot Kimi", u"Moonshot Kimi"},
    {u"xiaomi", u"小米 MiMo", u"Xiaomi MiMo"},
    {u"minimax", u"MiniMax", u"MiniMax"},
    {u"zhipu", u"智谱 GLM", u"Zhipu GLM"},
    other,
};

constexpr Term tierOrder[] = {
    {u"expert", u"专家", u"Expert"},
    {u"standard", u"标准", u"Standard"},
    {u"fast", u"快速", u"Fast"},
    {u"image", u"图像生成", u"Image Gen"},
    other,
};

constexpr Term efforts[] = {
    {u"", u"默认", u"Default"},
    {u"none", u"关闭", u"Off"},
    {u"low", u"低", u"Low"},
    {u"medium", u"中", u"Medium"},
    {u"high", u"高", u"High"},
    {u"xhigh", u"极高", u"Extra High"},
    {u"max", u"最高", u"Max"},
};

// Returns a reference, possibly to the argument passed as otherwise. If that is a temporary, as in
// effortLabel(), the result must be used within the same expression.
const Term &termOf(std::span<const Term> terms, QStringView key, const Term &otherwise = other)
{
    const auto found = std::ranges::find(terms, key, &Term::key);
    return found == terms.end() ? otherwise : *found;
}

qsizetype tierRank(const DesktopChatModel &model)
{
    // The position in the table is the rank: expert is 0 and other is 4. tierKey() gives only keys
    // found there, so the search succeeds.
    return std::ranges::find(tierOrder, QStringView(tierKey(model)), &Term::key) - std::begin(tierOrder);
}

bool isVersionNumber(QStringView name)
{
    // "5.1" passes, while "5-mini" and an empty name do not.
    return !name.isEmpty()
        && std::ranges::all_of(name.toUcs4(), [](char32_t c) { return c == U'.' || QChar::isNumber(c); });
}

/// The catalog names no series for this family, so its ids have to tell.
std::optional<QString> gptSeries(const QString &id)
{
    constexpr QStringView family = u"openai/gpt-";
    if (!id.startsWith(family))
        return {};
    // The suffix decides whatever the version: "openai/gpt-5-sol" belongs to "picker:openai-sol".
    for (const QString &suffix : {u"astra"_s, u"sol"_s, u"terra"_s, u"luna"_s}) {
        if (id.endsWith(u'-' + suffix))
            return u"picker:openai-"_s + suffix;
    }
    // A bare version such as "openai/gpt-5.1" shares the series of the "astra" suffix. Other
    // names, such as "openai/gpt-5-mini", get no series here.
    if (isVersionNumber(QStringView(id).sliced(family.size())))
        return u"picker:openai-astra"_s;
    return {};
}

/// None if the catalog says that the series goes on in a model of another one.
std::optional<QString> newestOf(
    const QStringList &series, const std::optional<QString> &named, const QSet<QString> &allIDs)
{
    // A named model that is in the catalog but in another series leaves this one without a newest
    // model, so all its models count as older. A name absent from the catalog is ignored.
    if (named && allIDs.contains(*named))
        return series.contains(*named) ? named : std::nullopt;
    // The list must not be empty, as the result of the search is dereferenced. partitionVersions()
    // creates a series only along with its first ID.
    return *std::ranges::max_element(series, naturalLess);
}

} // namespace

QString providerKey(const DesktopChatModel &model)
{
    return termOf(providerOrder, model.provider.toLower()).key.toString();
}

QString tierKey(const DesktopChatModel &model)
{
    // Image generation outranks the difficulty, so an image model marked "hard" is still listed
    // under "image".
    if (model.hasImageGeneration)
        return u"image"_s;
    if (model.autoDifficulty == u"hard"_s)
        return u"expert"_s;
    if (model.autoDifficulty == u"medium"_s)
        return u"standard"_s;
    if (model.autoDifficulty == u"simple"_s)
        return u"fast"_s;
    return other.key.toString();
}

QString providerLabel(const QString &key)
{
    return termOf(providerOrder, key).label();
}

QString tierLabel(const QString &key)
{
    return termOf(tierOrder, key).label();
}

QString effortLabel(const QString &effort)
{
    // An unknown effort is its own label, in the case it was given.
    return termOf(efforts, effort.toLower(), {effort, effort, effort}).label();
}

QList<ModelGroup> grouped(const Models &models, PlexoraModelGrouping grouping)
{
    const bool byTier = grouping == PlexoraModelGrouping::tier;
    const auto keyOf = byTier ? tierKey : providerKey;
    QList<ModelGroup> groups;
    // Walking the table fixes the order of the groups. Each model's key comes from the same table,
    // so it lands in exactly one group, and empty groups are left out.
    for (const Term &term : byTier ? std::span<const Term>(tierOrder) : providerOrder) {
        Models items = models;
        items.removeIf([&](const DesktopChatModel &model) { return keyOf(model) != term.key; });
        // Within a provider, models run from expert to other and keep the catalog's order inside a
        // tier. When grouping by tier all ranks are equal, and the sort changes nothing.
        std::ranges::stable_sort(items, {}, tierRank);
        if (!items.isEmpty())
            groups.append({term.key.toString(), term.label(), items});
    }
    return groups;
}

// A series that the catalog names a latest model for comes first, then the one read from the ID,
// then a series without a latest model. A model with none of these is a series of its own, and so
// its own newest version.
QString selectorSeries(const DesktopChatModel &model, const SeriesLatest &seriesLatest)
{
    const QString series = model.series.value_or(QString());
    if (!series.isEmpty() && seriesLatest.contains(series))
        return series;
    return gptSeries(model.id).value_or(series.isEmpty() ? model.id : series);
}

Versions partitionVersions(const Models &models, const SeriesLatest &seriesLatest)
{
    Models candidates = models;
    // The automatic model has no versions and appears in neither list; autoModel() supplies it
    // separately.
    candidates.removeIf(isAuto);

    QMap<QString, QStringList> idsBySeries;
    QSet<QString> allIDs;
    for (const DesktopChatModel &model : std::as_const(candidates)) {
        idsBySeries[selectorSeries(model, seriesLatest)].append(model.id);
        allIDs.insert(model.id);
    }

    QSet<QString> newestIDs;
    for (const auto &[series, ids] : idsBySeries.asKeyValueRange()) {
        const auto named = seriesLatest.contains(series) ? std::optional(seriesLatest[series]) : std::nullopt;
        if (const auto newest = newestOf(ids, named, allIDs))
            newestIDs.insert(*newest);
    }

    Versions versions;
    // Goes through the catalog again so that both lists keep its order. For a series of "a-1" and
    // "a-2" with "a-2" named as latest, "a-2" goes to latest and "a-1" to older.
    for (const DesktopChatModel &model : std::as_const(candidates))
        (newestIDs.contains(model.id) ? versions.latest : versions.older).append(model);
    return versions;
}

bool matches(const DesktopChatModel &model, const QString &query)
{
    const QString tier = tierKey(model);
    const QStringList words{model.displayName, model.id, model.provider, providerLabel(providerKey(model)),
        model.autoDifficulty.value_or(QString()), tier, tierLabel(tier)};
    // The query has to occur as one piece in the joined text, so the order of its words matters:
    // "anthropic hard" can match, "hard anthropic" does not by these fields. A blank query matches
    // every model.
    return words.join(u' ').toLower().contains(trimmed(query).toLower());
}

DesktopChatModel autoModel(const Models &models)
{
    const auto found = std::ranges::find_if(models, isAuto);
    // A catalog without an automatic model still gets an entry, from the built-in fallback.
    return found == models.end() ? DesktopChatModel::autoFallback() : *found;
}

bool isAuto(const DesktopChatModel &model)
{
    return model.id == DesktopChatModel::autoFallback().id;
}

bool offersEffortChoice(const DesktopChatModel &model)
{
    return model.available && !model.reasoningEfforts.isEmpty();
}

} // namespace PlexoraModelCatalogHelper
