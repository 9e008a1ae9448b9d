#pragma once

#include "Core/TaskAdapters.h"
#include "Data/Query.h"
#include "Networking/APIClient.h"

/// A body whose keys travel exactly as written.
using Fields = JSONValue::Object;

/// An address at the service, built up a segment at a time, and the calls that can be made to it. With it a
/// repository operation reads like its endpoint:
///
///     endpoint("/api/jobs").item(id).at("score").post<JobScores>(Fields{})
///
/// A call takes at most one body. Without a reply type it accepts any JSON, or none, and drops it.
class Endpoint {
public:
    /// `idPunctuation` is what stays unencoded in ids, besides letters and digits.
    Endpoint(std::shared_ptr<APIClient> client, QString path, QByteArray idPunctuation = {});

    /// Adds fixed words, as they stand.
    Endpoint at(const char *words) const;
    /// Adds an id, encoded so that it stays one segment whatever it holds.
    Endpoint item(const QString &id) const;
    Endpoint query(const Query &query) const;

    Endpoint owner(const std::optional<QString> &ownerID) const;
    Endpoint anonymously() const;

    const QString &path() const { return m_path; }

    template <class Reply> Task<Reply> get() const { return call<Reply>("GET"); }
    template <class Reply = void> Task<Reply> post(const auto &...body) const { return call<Reply>("POST", body...); }
    template <class Reply = void> Task<Reply> put(const auto &...body) const { return call<Reply>("PUT", body...); }
    template <class Reply> Task<Reply> patch(const auto &body) const { return call<Reply>("PATCH", body); }
    Task<> remove() const { return call<void>("DELETE"); }

    /// Adds to this collection or, given an id, replaces that item of it.
    template <class Reply> Task<Reply> save(const auto &input, const std::optional<QString> &id) const
    {
        return id ? item(*id).put<Reply>(input) : post<Reply>(input);
    }

    template <class Reply>
    Task<Reply> upload(const QByteArray &data, const QString &filename, const QString &mime) const
    {
        return m_client->upload<Reply>(m_path, data, filename, mime, m_options.ownerID);
    }

    Stream<StreamEvent> stream(const auto &body) const { return m_client->stream(m_path, body); }

private:
    template <class Reply> Task<Reply> call(const char *method, const auto &...body) const
    {
        if constexpr (std::is_void_v<Reply>)
            return discarding(call<JSONValue>(method, body...));
        else
            return m_client->request<Reply>(m_path, method, body..., m_options);
    }

    Endpoint followedBy(const QString &text) const;

    std::shared_ptr<APIClient> m_client;
    QString m_path;
    QByteArray m_idPunctuation;
    RequestOptions m_options;
};
