/*
 * Reports what an author has earned from stories and walks through setting up a payout account.
 * The statement is computed from the account's sales and payouts on each request; no running
 * balance is stored. Onboarding takes two steps that share a link: connect stores it in the payout
 * account and returns an address containing it, and opening that address marks the account ready.
 * The client then sees the change by asking for a refresh.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Endpoints/Story.h"
#include "Support/Random.h"

namespace standin {
namespace {

constexpr std::int64_t pageSize = 50;

// An empty list adds up to 0. Each entry has to be a JSON object, as as_object throws for anything
// else.
std::int64_t sum(const json::array &records, std::string_view key)
{
    std::int64_t total = 0;
    for (const json::value &entry : records)
        total += integerOf(entry.as_object(), key);
    return total;
}

// The totals cover all sales, while "transactions" holds just the page that starts at the
// requested offset.
Response statement(Call &call)
{
    const Account &account = call.account();
    const json::array sales = account.storySales.list();
    const std::int64_t earned = sum(sales, "creator_delta");
    const std::int64_t pending =
        sum(account.storySales.list([](const Record &sale) { return flagOf(sale, "_pending"); }), "creator_delta");
    const std::int64_t transferred = sum(account.payouts.list(), "amount_cents");
    return merged(account.payoutAccount,
        {
            {"earned_cents", earned},
            {"pending_cents", pending},
            {"eligible_cents", earned - pending - transferred},
            {"processing_cents", 0},
            {"transferred_cents", transferred},
            {"held_cents", 0},
            {"awaiting_proceeds",
                std::ssize(account.storySales.list([](const Record &sale) { return flagOf(sale, "_pending"); }))},
            {"creator_bps", creatorShareBps},
            {"minimum_cents", payoutMinimumCents},
            {"transfers_enabled", true},
            {"countries", json::array{"US", "GB", "SG", "HK", "JP"}},
            {"transactions", slice(sales, call.queryNumber("offset", 0), pageSize)},
            {"transfers", account.payouts.list()},
        });
}

// Connecting again replaces the stored link, after which the previous address no longer finds the
// account.
Response connect(Call &call)
{
    const std::string link = newSecret();
    assign(call.account().payoutAccount, merged(call.body({text("country")}), {{"connected", true}, {"_link", link}}));
    return Record{{"url", call.state.origin + "/payouts/onboarding/" + link}};
}

/// Opening the page is all the onboarding there is.
Response onboard(Call &call)
{
    // The link is all that ties this request to an account, so the accounts are searched for it.
    // Those that never connected have no link and are skipped before the comparison.
    for (auto &[id, account] : call.state.accounts) {
        if (account.payoutAccount.contains("_link") && textOf(account.payoutAccount, "_link") == call.id()) {
            account.payoutAccount["ready"] = true;
            return webPage(call.say("收款账户已就绪", "Your payout account is ready"),
                call.say("模拟服务不涉及真实款项。请回到应用刷新状态。",
                    "The stand-in moves no money. Return to the application and refresh."));
        }
    }
    throw Refusal(404, "Not found.");
}

} // namespace

void addStoryEarnings(Router &router)
{
    router.add("GET /api/stories/earnings", statement);
    router.add("POST /api/stories/earnings/refresh", [](Call &call) { return call.account().payoutAccount; });
    router.add("POST /api/stories/earnings/connect", connect);
    router.addOpen("GET /payouts/onboarding/*", onboard);
}

} // namespace standin
