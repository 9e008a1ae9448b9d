/*
 * Reads and saves the career memory, drafts resumes from it, and manages the API keys and
 * connectors that go with it. The small structs mirror request bodies and reply envelopes;
 * fieldOf() takes the one wanted member out of an envelope, so callers don't see the wrapping.
 * Saving can put a marked block of basic details ahead of the text, and the start marker is what
 * later shows that the block is there.
 */
#include "Data/QuorvantaRepository.h"

#include "Core/TextRules.h"
#include "Data/Endpoint.h"
#include "Domain/CareerMemory.h"
#include "Domain/MemoryAccess.h"

namespace {

// Both markers are HTML comments, which rendered Markdown does not show. Changing the start marker
// would make withBasics() miss blocks in text saved earlier and add a second one.
constexpr QLatin1StringView basicsStart("<!-- quorvanta:application -->");
constexpr QLatin1StringView basicsEnd("<!-- /quorvanta:application -->");

struct DraftInput {
    qint64 version = 0;
    QList<qint64> factIds;
};
// Boost.Describe sees only the members listed here, so a new member must be added to the list as
// well.
BOOST_DESCRIBE_STRUCT(DraftInput, (), (version, factIds))

struct DraftedResume {
    QString content;
};
BOOST_DESCRIBE_STRUCT(DraftedResume, (), (content))

struct KeyInput {
    QString name;
    QStringList scopes;
};
BOOST_DESCRIBE_STRUCT(KeyInput, (), (name, scopes))

struct KeyList {
    QList<MemoryAPIKey> keys;
};
BOOST_DESCRIBE_STRUCT(KeyList, (), (keys))

struct ConnectorList {
    QList<MemoryConnector> connectors;
};
BOOST_DESCRIBE_STRUCT(ConnectorList, (), (connectors))

struct SavedConnector {
    MemoryConnector connector;
};
BOOST_DESCRIBE_STRUCT(SavedConnector, (), (connector))

QString withBasics(const QString &content, const QMap<QString, QString> &basics)
{
    // Builds one Markdown item for each value that isn't blank, in key order. With City = Paris
    // and a blank Phone, the block holds the single line "- **City**：Paris" between the markers,
    // followed by an empty line and the content.
    QString lines;
    for (const auto &[name, value] : basics.asKeyValueRange()) {
        if (!isBlank(value))
            lines += "- **" + name + "**：" + value + '\n';
    }
    // Content that already has a block is returned unchanged, even if the basics differ from it.
    // Saving the same text again therefore doesn't stack blocks.
    if (lines.isEmpty() || content.contains(basicsStart))
        return content;
    return basicsStart + '\n' + lines + basicsEnd + "\n\n" + content;
}

// The reply holds only the text, so the title is added here. It is taken by value because it must
// outlast the wait.
Task<CareerMemoryDraft> titled(Task<DraftedResume> request, QString title)
{
    const DraftedResume reply = co_await request;
    co_return CareerMemoryDraft{reply.content, title.isEmpty() ? std::nullopt : std::optional(title)};
}

} // namespace

Task<CareerMemory> QuorvantaRepository::getCareerMemory() const
{
    return endpoint("/api/career-memory").get<CareerMemory>();
}

Task<CareerMemory> QuorvantaRepository::saveCareerMemory(
    const QString &content, qint64 version, const QMap<QString, QString> &basics) const
{
    // The version goes out beside the text, so callers pass the one that belongs to the content
    // they edited.
    return endpoint("/api/career-memory")
        .put<CareerMemory>(Fields{{"markdown", withBasics(content, basics)}, {"version", version}});
}

Task<CareerMemoryDraft> QuorvantaRepository::draftResumeFromCareerMemory(
    const QList<qint64> &facts, const OptionalText &targetRole, qint64 version) const
{
    // The target role isn't sent; it only becomes the draft's title. A role of spaces is trimmed
    // to nothing and gives a draft without a title.
    return titled(endpoint("/api/career-memory/draft").post<DraftedResume>(DraftInput{version, facts}),
        trimmed(targetRole.value_or(QString())));
}

Task<QList<MemoryAPIKey>> QuorvantaRepository::listMemoryAPIKeys() const
{
    return fieldOf(endpoint("/api/memory/api-keys").get<KeyList>(), &KeyList::keys);
}

Task<MemoryAPIKeyCreated> QuorvantaRepository::createMemoryAPIKey(const QString &name, const QStringList &scopes) const
{
    return endpoint("/api/memory/api-keys").post<MemoryAPIKeyCreated>(KeyInput{trimmed(name), scopes});
}

Task<> QuorvantaRepository::revokeMemoryAPIKey(const QString &id) const
{
    return endpoint("/api/memory/api-keys").item(id).remove();
}

Task<QList<MemoryConnector>> QuorvantaRepository::listMemoryConnectors() const
{
    return fieldOf(endpoint("/api/memory/connectors").get<ConnectorList>(), &ConnectorList::connectors);
}

Task<MemoryConnector> QuorvantaRepository::saveMemoryConnector(
    const QString &provider, const MemoryConnectorPayload &payload) const
{
    return fieldOf(
        endpoint("/api/memory/connectors").item(provider).put<SavedConnector>(payload), &SavedConnector::connector);
}

Task<MemoryConnectorVerifyResult> QuorvantaRepository::verifyMemoryConnector(const QString &provider) const
{
    // The body is an empty set of fields; the provider is named in the path.
    return endpoint("/api/memory/connectors").item(provider).at("verify").post<MemoryConnectorVerifyResult>(Fields{});
}

Task<> QuorvantaRepository::deleteMemoryConnector(const QString &provider) const
{
    return endpoint("/api/memory/connectors").item(provider).remove();
}
