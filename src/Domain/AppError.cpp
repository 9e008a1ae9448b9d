/*
 * Builds service failures through one named function per kind, which keeps each kind with its
 * fitting text and status. The constructor is private, and server() alone takes its status and
 * message from the caller.
 */
#include "Domain/AppError.h"

AppError::AppError(Kind kind, const QString &message, int status) : Failure(message), m_kind(kind), m_status(status) {}

AppError AppError::server(int status, const QString &message)
{
    return {Kind::server, message, status};
}

AppError AppError::invalidURL()
{
    // With no status given, the constructor's default of 0 applies.
    return {Kind::invalidURL, "Invalid server URL"};
}

AppError AppError::sessionExpired()
{
    return {Kind::sessionExpired, "Your session expired. Please sign in again."};
}

AppError AppError::invalidResponse()
{
    return {Kind::invalidResponse, "The server returned an invalid response."};
}

AppError AppError::interruptedStream()
{
    return {Kind::interruptedStream, "The connection ended before the response completed."};
}

bool AppError::operator==(const AppError &other) const
{
    // The text counts too: two server failures with status 500 but different messages are unequal.
    return m_kind == other.m_kind && m_status == other.m_status && message() == other.message();
}
