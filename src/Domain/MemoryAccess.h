#pragma once

#include "Core/JSONValue.h"
#include "Core/Record.h"

/// A key with which an outside agent reaches the work memory, as it is listed: without its secret.
struct MemoryAPIKey {
    QString id, name, keyPrefix;
    QStringList scopes;
    std::optional<QString> lastUsedAt, revokedAt, createdAt;
    bool active = false;

    bool operator==(const MemoryAPIKey &) const = default;
};
BOOST_DESCRIBE_STRUCT(MemoryAPIKey, (), (id, name, keyPrefix, scopes, lastUsedAt, revokedAt, createdAt, active))

/// A new key. The service never shows `apiKey` again.
struct MemoryAPIKeyCreated {
    QString id, name, keyPrefix, apiKey;
    QStringList scopes;
    std::optional<QString> createdAt;

    bool operator==(const MemoryAPIKeyCreated &) const = default;
};
BOOST_DESCRIBE_STRUCT(MemoryAPIKeyCreated, (), (id, name, keyPrefix, apiKey, scopes, createdAt))

/// The link between the work memory and one outside provider.
struct MemoryConnector {
    std::optional<QString> recordId; ///< Absent for a provider that was never saved.
    QString provider;
    bool connected = false;
    QString authMode, displayName;
    std::optional<QString> apiBaseUrl;
    QString credentialHint;
    std::optional<QMap<QString, JSONValue>> scopeConfig;
    QString status;
    std::optional<QString> lastVerifiedAt, lastSyncedAt, lastError;

    QString id() const { return provider; }

    static constexpr json::FieldRule jsonRules[]{{.field = "recordId", .key = "id"}};

    bool operator==(const MemoryConnector &) const = default;
};
BOOST_DESCRIBE_STRUCT(MemoryConnector, (),
    (recordId, provider, connected, authMode, displayName, apiBaseUrl, credentialHint, scopeConfig, status,
        lastVerifiedAt, lastSyncedAt, lastError))

/// The settings and credentials with which a connector is saved. The provider decides which it needs.
struct MemoryConnectorPayload {
    QString authMode, displayName;
    std::optional<QString> apiBaseUrl, appId, appKey, appSecret, accessToken, folderToken, spaceId, operatorId,
        workspaceId;
    bool verify = false;

    bool operator==(const MemoryConnectorPayload &) const = default;
};
BOOST_DESCRIBE_STRUCT(MemoryConnectorPayload, (),
    (authMode, displayName, apiBaseUrl, appId, appKey, appSecret, accessToken, folderToken, spaceId, operatorId,
        workspaceId, verify))

/// The outcome of trying a connector's credentials.
struct MemoryConnectorVerifyResult {
    bool ok = false;
    QString detail;
    MemoryConnector connector;

    bool operator==(const MemoryConnectorVerifyResult &) const = default;
};
BOOST_DESCRIBE_STRUCT(MemoryConnectorVerifyResult, (), (ok, detail, connector))
