#pragma once

#include "Core/Failure.h"

/// How a call to the service fails, apart from transport, decoding and cancellation.
class AppError : public Failure {
public:
    enum class Kind { server, invalidURL, sessionExpired, invalidResponse, interruptedStream };

    static AppError server(int status, const QString &message);
    static AppError invalidURL();
    static AppError sessionExpired();
    static AppError invalidResponse();
    static AppError interruptedStream();

    Kind kind() const { return m_kind; }
    /// The status of a `server` failure, and 0 for every other kind.
    int status() const { return m_status; }
    QString errorDescription() const { return message(); }

    bool operator==(const AppError &other) const;

private:
    AppError(Kind kind, const QString &message, int status = 0);

    Kind m_kind;
    int m_status;
};
