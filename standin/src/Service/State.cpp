/*
 * Holds the running service's data in memory, finds or creates accounts, and hands out tickets.
 * nextStageIsDue uses no timer: it decides from a time kept in the record, at the moment a caller
 * asks. Messages go out through the callbacks in the options.
 */
#include "Service/State.h"

#include "Samples/SampleData.h"
#include "Support/Random.h"
#include "Support/Time.h"

#include <algorithm>
#include <iostream>

namespace standin {
namespace {

constexpr std::chrono::seconds stageDuration{3};
constexpr double daysPerSecond = 1.0 / std::chrono::seconds(std::chrono::days(1)).count();

} // namespace

State::State(Options chosen) : options(std::move(chosen))
{
    addPublicCatalogues(*this);
}

Account &State::accountWith(const Record &identity)
{
    // An account matches when merging the identity into its user changes nothing, so every given
    // member has to be equal.
    for (auto &[id, account] : accounts) {
        if (merged(account.user, identity) == account.user)
            return account;
    }
    const std::string id = newId();
    const std::string email = textOf(identity, "email");
    Account &account = accounts[id];
    // The identity is merged last, so a name that it brings replaces the one cut from the e-mail
    // address.
    account.user =
        merged({{"id", id}, {"name", email.substr(0, email.find('@'))}, {"created_at", timestamp()}}, identity);
    if (options.sampleData)
        addSampleData(*this, account);
    return account;
}

std::string State::issueTicket(Ticket ticket)
{
    return tickets.emplace(newSecret(), std::move(ticket)).first->first;
}

void State::announce(const std::string &line) const
{
    if (options.announce)
        options.announce(line);
}

void State::warn(const std::string &line) const
{
    if (options.warn)
        options.warn(line);
    else
        std::cerr << "quorvanta-standin: " << line << std::endl;
}

bool State::nextStageIsDue(Record &record) const
{
    // A record without the member reads as empty text, which sorts before any timestamp, so its
    // first stage is due at once.
    if (options.paced && textOf(record, "_next_stage_at") > timestamp())
        return false;
    record["_next_stage_at"] = timestamp(stageDuration.count() * daysPerSecond);
    return true;
}

} // namespace standin
