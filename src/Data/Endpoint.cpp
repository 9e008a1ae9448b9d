/*
 * Builds addresses by copying: each step returns a changed copy that shares the client, so one
 * base endpoint can serve several calls.
 */
#include "Data/Endpoint.h"

#include "Core/TextRules.h"

Endpoint::Endpoint(std::shared_ptr<APIClient> client, QString path, QByteArray idPunctuation)
    : m_client(std::move(client)), m_path(std::move(path)), m_idPunctuation(std::move(idPunctuation))
{}

Endpoint Endpoint::at(const char *words) const
{
    return followedBy('/' + QString::fromLatin1(words));
}

Endpoint Endpoint::item(const QString &id) const
{
    // A slash in the id becomes "%2F" unless it is in m_idPunctuation.
    return followedBy('/' + percentEncoded(id, m_idPunctuation));
}

Endpoint Endpoint::query(const Query &query) const
{
    // The question mark is added even for an empty query, so path segments must come before this
    // step.
    return followedBy('?' + query.text());
}

Endpoint Endpoint::owner(const std::optional<QString> &ownerID) const
{
    Endpoint owned = *this;
    owned.m_options.ownerID = ownerID;
    return owned;
}

Endpoint Endpoint::anonymously() const
{
    Endpoint open = *this;
    open.m_options.authenticated = false;
    return open;
}

Endpoint Endpoint::followedBy(const QString &text) const
{
    Endpoint longer = *this;
    longer.m_path += text;
    return longer;
}
