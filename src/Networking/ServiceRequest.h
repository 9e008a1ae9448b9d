#pragma once

#include "Platform/Http/HttpRequest.h"

/// A JSON request to the service, with its time-outs but without credentials. A stream or a download drops the
/// `deadline`, which is for a reply of the ordinary kind. `path` begins with "/api/" and is
/// already percent-encoded; one that could lead anywhere else fails with `AppError::invalidURL`.
HttpRequest serviceRequest(const QUrl &baseURL, const QString &path, const QByteArray &method, QByteArray body = {});

void setBearerToken(HttpRequest &request, const QString &token);
