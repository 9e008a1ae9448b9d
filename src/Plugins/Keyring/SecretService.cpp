#include "SecretService.h"

#include <libsecret/secret.h>

namespace {

/// How the keychain library keeps a secret: the key as the user, the service as the server, and how the value is
/// written as its type. It stores its schema's name with each item but does not match it when it looks one up.
const SecretSchema &librarySchema()
{
    static const SecretSchema schema{.name = "org.qt.keychain",
        .flags = SECRET_SCHEMA_DONT_MATCH_NAME,
        .attributes = {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"type", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
    return schema;
}

/// The codes that the library gives the same errors.
KeyringEngine::Outcome failureOf(GError *error)
{
    int code = KeyringEngine::otherError;
    if (error->domain == secret_error_get_quark() && error->code == SECRET_ERROR_NO_SUCH_OBJECT)
        code = KeyringEngine::entryNotFound;
    else if (error->domain == secret_error_get_quark() && error->code == SECRET_ERROR_IS_LOCKED)
        code = KeyringEngine::accessDenied;
    KeyringEngine::Outcome outcome{.error = code, .message = QString::fromUtf8(error->message)};
    g_error_free(error);
    return outcome;
}

} // namespace

KeyringEngine::Outcome readFromSecretService(const QString &service, const QString &key)
{
    const QByteArray user = key.toUtf8();
    const QByteArray server = service.toUtf8();
    // In the library's order: a text value, then a binary one, which it writes in Base64.
    for (const bool isBinary : {false, true}) {
        GError *error = nullptr;
        gchar *found = secret_password_lookup_sync(&librarySchema(), nullptr, &error, "user", user.constData(),
            "server", server.constData(), "type", isBinary ? "base64" : "plaintext", nullptr);
        if (error)
            return failureOf(error);
        if (found) {
            QByteArray value(found);
            secret_password_free(found);
            if (!isBinary)
                return {.secret = std::move(value)};
            QByteArray decoded = QByteArray::fromBase64(value);
            value.fill('\0');
            return {.secret = std::move(decoded)};
        }
    }
    return {.error = KeyringEngine::entryNotFound, .message = QStringLiteral("Entry not found")};
}
