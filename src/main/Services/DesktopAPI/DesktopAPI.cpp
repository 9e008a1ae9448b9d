/*
 * Turns the desktop's calls into requests of the shared client, and keeps the signed-in session at
 * hand. Signing in runs either through the repository, with a one-time code, or through a browser
 * handoff that is started and then redeemed. Both ways end with the session in `session` as well
 * as in the vault. The other calls mostly name a path, a method and a body, and leave decoding and
 * failures to the client.
 */
#include "Services/DesktopAPI/DesktopAPI.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Domain/ServiceFailure.h"
#include "Networking/APIClient.h"
#include "Networking/CredentialVault.h"
#include "Platform/Configuration.h"
#include "Services/DesktopAPI/BrowserHandoff.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"
#include "Services/DesktopAPI/Choices.h"
#include "Services/DesktopAPI/OrganizeContext.h"
#include "Services/DesktopAPI/WorkspaceTool.h"

namespace {

using Object = JSONValue::Object;

constexpr char vaultService[] = "com.morvik.quorvanta.desktop.session";
constexpr char careerMemoryPath[] = "/api/career-memory";

struct Ticket {
    QString code;
};
// Boost.Describe exposes just the members listed here, so a field added to the struct must be
// added to this list too.
BOOST_DESCRIBE_STRUCT(Ticket, (), (code))

struct Ack {
    std::optional<bool> ok;
};
BOOST_DESCRIBE_STRUCT(Ack, (), (ok))

struct UpdateBody {
    QString markdown;
    qint64 version = 0;
};
BOOST_DESCRIBE_STRUCT(UpdateBody, (), (markdown, version))

ServiceFailure invalidIdentifier(LoginRegion region)
{
    return ServiceFailure(usesPhone(region)
            ? text("请输入正确的 11 位中国大陆手机号。", "Please enter a valid phone number.")
            : text("请输入有效的邮箱地址。", "Please enter a valid email address."));
}

} // namespace

QUrl DesktopAPI::baseURL()
{
    return configuration().apiURL;
}

// The client and the repository get the same vault, so a token stored through one is seen by the
// other. Members are initialised in the order of their declaration, and the vault and the client
// must stay ahead of what is built from them.
DesktopAPI::DesktopAPI(bool persist, const QUrl &baseURL)
    : vault(std::make_shared<CredentialVault>(vaultService, false)),
      client(std::make_shared<APIClient>(baseURL, vault)),
      repository(client, vault),
      persistSession(persist)
{}

Task<> DesktopAPI::authenticate(QString identifier, std::optional<QString> otp, LoginRegion region)
{
    // Normalising comes before any request, so an identifier that does not fit the region fails
    // here, with a message about a phone number or an email address.
    const std::optional<QString> address = normalizedIdentifier(region, identifier);
    if (!address)
        throw invalidIdentifier(region);

    const bool byPhone = usesPhone(region);
    // Without a code this is the first of two calls: it has the code sent, returns, and leaves
    // `session` as it was.
    if (!otp)
        co_return co_await (byPhone ? repository.sendPhoneCode(*address) : repository.sendCode(*address));

    const QString code = trimmed(*otp);
    co_await (byPhone ? repository.signInWithPhone(*address, code) : repository.signInWithEmail(*address, code));
    // The session is read back from the vault after signing in. A read that fails leaves `session`
    // empty and does not make the sign-in itself fail.
    session = (co_await attempt(vault->read())).value_or(std::nullopt);
}

Task<BrowserHandoff> DesktopAPI::startBrowserHandoff(SocialProvider provider)
{
    // Sent without a token, since the user is not signed in yet.
    return client->request<BrowserHandoff>(
        "/api/auth/handoff/start", "POST", Object{{"provider", rawValue(provider)}}, {.authenticated = false});
}

Task<std::optional<AuthSession>> DesktopAPI::redeemBrowserHandoff(QString handoff, QString proof)
{
    try {
        const auto redeemed = co_await client->request<AuthSession>(
            "/api/auth/handoff/redeem", "POST", BrowserHandoff{handoff, proof}, {.authenticated = false});
        // Saved before `session` is set: if the vault refuses, the exception leaves `session`
        // unchanged.
        co_await vault->save(redeemed);
        session = redeemed;
        co_return redeemed;
    } catch (const AppError &error) {
        // A conflict means that the browser part is not finished, so the caller gets nothing and
        // may ask again with the same pair. Any other failure is thrown on.
        if (error.status() != HttpStatus::conflict)
            throw;
        co_return std::nullopt;
    }
}

Task<Choices> DesktopAPI::options()
{
    return client->request<Choices>(livePrefix + u"options"_s);
}

Task<QString> DesktopAPI::ticket(bool online)
{
    const QString path = livePrefix + (online ? u"ticket/online"_s : u"ticket/room"_s);
    return fieldOf(client->request<Ticket>(path, "POST", Object{}), &Ticket::code);
}

Task<DesktopChatModelCatalog> DesktopAPI::chatModelCatalog()
{
    return client->request<DesktopChatModelCatalog>("/api/chat/models");
}

Task<> DesktopAPI::submitWorkspaceResult(WorkspaceResultSubmission submission)
{
    // The content of the reply is dropped, so the caller learns of a failure just from an
    // exception.
    return discarding(client->request<Ack>("/api/chat/workspace-result", "POST", submission));
}

Task<CareerMemoryData> DesktopAPI::careerMemory()
{
    return client->request<CareerMemoryData>(careerMemoryPath);
}

Task<CareerMemoryData> DesktopAPI::saveCareerMemory(QString markdown, qint64 version)
{
    return client->request<CareerMemoryData>(careerMemoryPath, "PUT", UpdateBody{markdown, version});
}

Task<DesktopAPI::CreatedMemoryApiKey> DesktopAPI::createMemoryApiKey(QString name)
{
    // Both scopes are needed by the agent prompt, which reads the memory overview and also writes
    // facts with such a key.
    const Object body{{"name", name}, {"scopes", JSONValue::Array{"memory:read", "memory:write"}}};
    return client->request<CreatedMemoryApiKey>("/api/memory/api-keys", "POST", body);
}

Stream<StreamEvent> DesktopAPI::organizeDesktopContext(const OrganizeContextInput &input)
{
    // Thirty texts of 45,000 characters take longer to encode than a frame lasts.
    return client->streamLarge("/api/knowledge/organize-context", input);
}
