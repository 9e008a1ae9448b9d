/*
 * Signs a person in through a web page while the application waits. `start` opens a hand-off and
 * returns its id with a proof, the page's POST fills in the e-mail address, and `redeem` trades id
 * and proof for a session. The steps share `handoffs` in the state, where an empty address means
 * that nobody has confirmed yet.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Random.h"

namespace standin {
namespace {

// The reference points into the map, so `confirm` can write through it. A redeemed hand-off is
// refused like an unknown one.
Handoff &handoffNamed(Call &call, const std::string &id)
{
    const auto found = call.state.handoffs.find(id);
    if (found == call.state.handoffs.end())
        throw Refusal(404, call.say("本次登录已失效，请重试。", "This sign-in has expired. Please try again."));
    return found->second;
}

Response start(Call &call)
{
    const std::string provider = textOf(call.body({text("provider")}), "provider");
    if (provider != "google" && provider != "apple")
        throw Refusal(400, "body.provider must be google or apple");
    const auto &[id, handoff] = *call.state.handoffs.emplace(newSecret(), Handoff{newSecret(), provider}).first;
    return Record{{"handoff", id}, {"proof", handoff.proof}};
}

Response redeem(Call &call)
{
    // A copy, because the entry is erased before its address is used. Refusals come before the
    // erasure, so a client told 409 can ask again with the same proof.
    const Record body = call.body({text("handoff"), text("proof")});
    const Handoff handoff = handoffNamed(call, textOf(body, "handoff"));
    if (handoff.proof != textOf(body, "proof"))
        throw Refusal(403, "The proof does not belong to this sign-in.");
    if (handoff.email.empty())
        throw Refusal(409, "The sign-in has not been completed in the browser.");
    call.state.handoffs.erase(textOf(body, "handoff"));
    return signedIn(call.state, {{"email", handoff.email}});
}

Response offer(Call &call)
{
    // Called only for its refusal of an unknown id.
    handoffNamed(call, call.query("handoff"));
    return webPage(call.say("登录 Quorvanta", "Sign in to Quorvanta"),
        call.say("这是本机的模拟服务，不会连接任何真实账号。",
            "This is the local stand-in service. No real account is involved."),
        call.say("继续", "Continue"));
}

Response confirm(Call &call)
{
    Handoff &handoff = handoffNamed(call, call.query("handoff"));
    handoff.email = handoff.provider + "@standin.example";
    return webPage(call.say("已登录", "Signed in"),
        call.say("请关闭此页，回到应用。", "Close this page and return to the application."));
}

} // namespace

void addBrowserSignIn(Router &router)
{
    router.addOpen("POST /api/auth/handoff/start", start);
    router.addOpen("POST /api/auth/handoff/redeem", redeem);
    router.addOpen("GET /login/connect", offer);
    router.addOpen("POST /login/connect", confirm);
}

} // namespace standin
