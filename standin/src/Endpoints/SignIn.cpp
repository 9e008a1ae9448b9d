/*
 * Signs clients in with a code or a provider's token and looks after their sessions. Both ways end
 * in signedIn(), which takes an identity, picks the account and returns an access token and a
 * refresh token. Codes wait in the shared state between two requests under the address they were
 * made for, so the sending and the checking route must read the same field. Routes for signed-in
 * users work on the account of the call.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Digest.h"
#include "Support/Random.h"

namespace standin {
namespace {

constexpr std::size_t codeLength = 6;

Response sendCode(Call &call, const std::string &address)
{
    // The code may start with zeros, so it is stored and compared as text.
    const std::string code = randomText(codeLength, "0123456789");
    // A new code replaces an earlier one for the same address, so only the latest is accepted.
    call.state.codes[address] = code;
    // The reply says only that it worked; the code itself goes out through this announcement.
    call.state.announce("Sign-in code for " + wireText(json::string(address)) + ": " + code);
    return Record{{"success", true}};
}

Response verifyCode(Call &call, const Record &body, std::string_view addressKey)
{
    const auto sent = call.state.codes.find(textOf(body, addressKey));
    // The search result must be tested before it is read. An unknown address and a wrong code get
    // the same answer, so the client cannot tell which it was.
    if (sent == call.state.codes.end() || sent->second != textOf(body, "code"))
        throw Refusal(400, call.say("验证码错误或已过期。", "The code is wrong or has expired."));
    // Each code works once. The iterator must not be used after this.
    call.state.codes.erase(sent);
    // The code is removed because the rest of the body serves as the identity, and a code that
    // changes each time does not belong in it.
    return signedIn(call.state, without(body, {"code"}));
}

/// There is no provider to ask whose token this is, so each token stands for an account of its own. Only its digest is
/// kept, as it would open the account again.
Response signInWithProvider(Call &call, const std::string &provider, const std::string &token)
{
    // Without this check, all requests with an empty token would share one digest and so one
    // account.
    if (token.empty())
        throw Refusal(401, "The identity token is empty.");
    // The email is the same for everyone who comes from a provider, so it is the digest that tells
    // the accounts apart.
    return signedIn(call.state, {{"email", provider + "@standin.example"}, {"_provider_token", digestOf(token)}});
}

Response refresh(Call &call)
{
    // Both tokens are replaced, so the client has to store the new refresh token too.
    const auto tokens = call.state.sessions.rotate(textOf(call.body({text("refresh_token")}), "refresh_token"));
    if (!tokens)
        throw Refusal(401, "Invalid refresh token.");
    return Record{{"token", tokens->access}, {"refresh_token", tokens->refresh}};
}

Response deleteAccount(Call &call)
{
    // A copy, because the id is still needed while the account is being removed. Sessions and
    // published stories are kept outside the account and have to be cleared separately; the
    // account goes last, and nothing may use it afterwards.
    const std::string id = call.account().id();
    call.state.sessions.endAllOf(id);
    call.state.publishedStories.removeAll(having("creator_id", id));
    call.state.accounts.erase(id);
    return acknowledged();
}

} // namespace

void addSignIn(Router &router)
{
    router.addOpen("POST /api/auth/send-code",
        [](Call &call) { return sendCode(call, textOf(call.body({text("email"), text("language")}), "email")); });
    router.addOpen("POST /api/auth/send-phone-code", [](Call &call) {
        const Record body = call.body({text("phone_number"), text("country_code"), text("language")});
        return sendCode(call, textOf(body, "phone_number"));
    });
    router.addOpen("POST /api/auth/verify-code",
        [](Call &call) { return verifyCode(call, call.body({text("email"), text("code")}), "email"); });
    router.addOpen("POST /api/auth/verify-phone-code", [](Call &call) {
        return verifyCode(call, call.body({text("phone_number"), text("country_code"), text("code")}), "phone_number");
    });
    router.addOpen("POST /api/auth/google", [](Call &call) {
        return signInWithProvider(call, "google", textOf(call.body({text("id_token"), text("language")}), "id_token"));
    });
    router.addOpen("POST /api/auth/apple", [](Call &call) {
        const Record body = call.body(
            {text("identity_token"), text("full_name"), text("language"), text("authorization_code").orAbsent()});
        return signInWithProvider(call, "apple", textOf(body, "identity_token"));
    });
    router.addOpen("POST /api/auth/refresh", refresh);
    // The refresh token in the body names the session to end, so this works without a valid access
    // token.
    router.addOpen("POST /api/auth/logout", [](Call &call) {
        call.state.sessions.end(textOf(call.body({text("refresh_token")}), "refresh_token"));
        return acknowledged();
    });

    router.add("GET /api/auth/me", [](Call &call) { return call.account().user; });
    router.add("PATCH /api/auth/me", [](Call &call) { return assign(call.account().user, call.body({text("name")})); });
    router.add("DELETE /api/auth/account", deleteAccount);
}

} // namespace standin
