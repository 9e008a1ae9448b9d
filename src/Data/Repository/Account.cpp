/*
 * Signs users in and out, keeps the stored profile up to date and deletes accounts. The sign-in
 * and profile methods start a request and hand it to a coroutine, which writes the reply to the
 * credential vault before it completes. Those coroutines take the vault as a shared pointer by
 * value, so it stays alive while they are suspended, even if the repository is gone. Signing out
 * and retrying revocations are left to the client.
 */
#include "Data/QuorvantaRepository.h"

#include "Core/TextRules.h"
#include "Data/Endpoint.h"
#include "Data/RequestLanguage.h"
#include "Domain/AppError.h"
#include "Domain/AuthSession.h"
#include "Networking/CredentialVault.h"
#include "Platform/Settings.h"

namespace {

constexpr auto mainlandCountryCode = "+86";
constexpr int tooManyRequests = 429;
constexpr int serviceUnavailable = 503;

/// The service declines to send a code with a successful status, and says so in the body.
Task<> confirmCodeSent(Task<JSONValue> request, int refusalStatus)
{
    const JSONValue reply = co_await request;
    // Only a true "success" counts as sent. Anything else becomes a server error with the status
    // the caller chose, 429 for email and 503 for phone, and the service's message if it gave one.
    if (reply["success"].boolean() != true)
        throw AppError::server(refusalStatus, reply["message"].string().value_or("Unable to send verification code."));
}

Task<> keepSession(std::shared_ptr<CredentialVault> vault, Task<AuthSession> request)
{
    // If the request throws, save() is not reached and the vault keeps what it had.
    co_await vault->save(co_await request);
}

Task<User> keepUser(std::shared_ptr<CredentialVault> vault, Task<User> request)
{
    const User user = co_await request;
    co_await vault->updateUser(user);
    co_return user;
}

// Deletes the account at the service first, then its local traces. If A's account is being deleted
// and B signs in meanwhile, the ids differ and B's session is kept. If A has signed in again, the
// ids match and the newer token is the one passed to clear().
Task<> forgetAccount(std::shared_ptr<CredentialVault> vault, Endpoint account)
{
    // Read before the deletion, because the id is needed afterwards for the settings keys and for
    // the comparison below.
    const std::optional<AuthSession> session = co_await vault->read();
    // A failure here leaves the settings and the session as they were, so the user can try again.
    co_await account.remove();
    if (!session)
        co_return;
    // The keys end in the user's id, so other accounts' entries on this device remain.
    settings().remove("quorvanta.careerPlan." + session->user.id);
    settings().remove("quorvanta.leaderGuide." + session->user.id);
    // Whoever signed in while the deletion was under way stays signed in.
    if (const std::optional<AuthSession> now = co_await vault->read(); now && now->user.id == session->user.id)
        co_await vault->clear(now->token);
}

} // namespace

Task<> QuorvantaRepository::sendCode(const QString &email) const
{
    const Fields body{{"email", email}, {"language", requestLanguage()}};
    return confirmCodeSent(endpoint("/api/auth/send-code").anonymously().post<JSONValue>(body), tooManyRequests);
}

Task<> QuorvantaRepository::signInWithEmail(const QString &email, const QString &code) const
{
    const Fields body{{"email", email}, {"code", code}};
    return keepSession(m_vault, endpoint("/api/auth/verify-code").anonymously().post<AuthSession>(body));
}

Task<> QuorvantaRepository::sendPhoneCode(const QString &phone) const
{
    const Fields body{{"phone_number", phone}, {"country_code", mainlandCountryCode}, {"language", requestLanguage()}};
    return confirmCodeSent(
        endpoint("/api/auth/send-phone-code").anonymously().post<JSONValue>(body), serviceUnavailable);
}

Task<> QuorvantaRepository::signInWithPhone(const QString &phone, const QString &code) const
{
    const Fields body{{"phone_number", phone}, {"country_code", mainlandCountryCode}, {"code", code}};
    return keepSession(m_vault, endpoint("/api/auth/verify-phone-code").anonymously().post<AuthSession>(body));
}

Task<> QuorvantaRepository::googleSignIn(const QString &token) const
{
    const Fields body{{"id_token", token}, {"language", requestLanguage()}};
    return keepSession(m_vault, endpoint("/api/auth/google").anonymously().post<AuthSession>(body));
}

Task<> QuorvantaRepository::appleSignIn(
    const QString &token, const OptionalText &authorizationCode, const OptionalText &name) const
{
    // A missing name is sent as an empty string, while a missing or empty authorization code is
    // left out of the body altogether. The language comes from preferredLanguageCode(), not from
    // requestLanguage() as in the other sign-in calls.
    Fields body{
        {"identity_token", token}, {"full_name", name.value_or(QString())}, {"language", preferredLanguageCode()}};
    if (authorizationCode && !authorizationCode->isEmpty())
        body.insert("authorization_code", *authorizationCode);
    return keepSession(m_vault, endpoint("/api/auth/apple").anonymously().post<AuthSession>(body));
}

Task<> QuorvantaRepository::signOut() const
{
    return m_client->signOut();
}

Task<User> QuorvantaRepository::updateProfile(const QString &name) const
{
    return keepUser(m_vault, endpoint("/api/auth/me").patch<User>(Fields{{"name", trimmed(name)}}));
}

Task<User> QuorvantaRepository::refreshProfile() const
{
    return keepUser(m_vault, endpoint("/api/auth/me").get<User>());
}

void QuorvantaRepository::retryRevocations() const
{
    m_client->retryRevocations();
}

Task<> QuorvantaRepository::deleteAccount() const
{
    return forgetAccount(m_vault, endpoint("/api/auth/account"));
}
