/*
 * Manages the keys and the connectors of an account's memory. Keys are listed under their prefix
 * and stay on record after being revoked, whereas deleting a connector removes it. Connectors are
 * addressed by provider name, and saving keeps one per provider. Verifying, either while saving or
 * by its own route, just updates the stored record.
 */
#include "Endpoints/Endpoints.h"

#include "Support/Random.h"
#include "Support/Time.h"

namespace standin {
namespace {

// Long enough to tell keys apart in a list: the four characters of "qvm_" and the first four of
// the secret.
constexpr std::size_t prefixLength = 8;

const Shape connectorInput{
    text("auth_mode"),
    text("display_name"),
    text("api_base_url").orAbsent(),
    text("app_id").orAbsent(),
    text("app_key").orAbsent(),
    text("app_secret").orAbsent(),
    text("access_token").orAbsent(),
    text("folder_token").orAbsent(),
    text("space_id").orAbsent(),
    text("operator_id").orAbsent(),
    text("workspace_id").orAbsent(),
    flag("verify"),
};

Response createKey(Call &call)
{
    const std::string secret = "qvm_" + newSecret();
    const Record &key = call.account().memoryKeys.add(merged(call.body({text("name"), text("scopes").list()}),
        {{"key_prefix", secret.substr(0, prefixLength)}, {"active", true}}));
    // The full key is merged into the reply alone; the stored record has just the prefix.
    return merged(key, {{"api_key", secret}});
}

// The path names a provider, not a record, hence the search by that member. The reference leads
// into the collection, so changes made through it last.
Record &connector(Call &call)
{
    if (Record *found = call.account().connectors.find(having("provider", call.id())))
        return *found;
    throw Refusal(404, "Not found.");
}

Record &verified(Record &saved)
{
    return assign(saved, {{"status", "verified"}, {"last_verified_at", timestamp()}});
}

/// There is no provider to reach, so the credentials are not kept.
Response saveConnector(Call &call)
{
    const Record body = call.body(connectorInput);
    // Saving replaces the provider's earlier record completely. Nothing carries over, so a
    // connector that had been verified is "unverified" again unless this request asks for
    // verification.
    call.account().connectors.removeAll(having("provider", call.id()));
    // Of the accepted fields, the mode, the name, the address and two scope ids are stored. The
    // hint is a fixed text and reveals nothing of what was sent.
    Record &saved = call.account().connectors.add(merged(only(body, {"auth_mode", "display_name", "api_base_url"}),
        {
            {"provider", call.id()},
            {"connected", true},
            {"status", "unverified"},
            {"credential_hint", "••••"},
            {"scope_config", only(body, {"space_id", "workspace_id"})},
        }));
    return Record{{"connector", flagOf(body, "verify") ? verified(saved) : saved}};
}

} // namespace

void addWorkMemory(Router &router)
{
    router.add(
        "GET /api/memory/api-keys", [](Call &call) { return Record{{"keys", call.account().memoryKeys.list()}}; });
    router.add("POST /api/memory/api-keys", createKey);
    router.add("DELETE /api/memory/api-keys/*", [](Call &call) {
        // The record is marked and not removed, so a revoked key still shows up in the list with
        // the time of its revocation.
        return call.account().memoryKeys.update(call.id(), {{"active", false}, {"revoked_at", timestamp()}});
    });

    router.add("GET /api/memory/connectors",
        [](Call &call) { return Record{{"connectors", call.account().connectors.list()}}; });
    router.add("PUT /api/memory/connectors/*", saveConnector);
    router.add("POST /api/memory/connectors/*/verify", [](Call &call) {
        call.body({});
        return Record{
            {"ok", true}, {"detail", "The stand-in accepts any connector."}, {"connector", verified(connector(call))}};
    });
    router.add("DELETE /api/memory/connectors/*", [](Call &call) {
        // Removal goes by record id, so the provider is first resolved to its record. An unknown
        // provider ends in a 404 there.
        call.account().connectors.remove(textOf(connector(call), "id"));
        return acknowledged();
    });
}

} // namespace standin
