#pragma once

#include "Service/Account.h"
#include "Service/Sessions.h"
#include "standin/Options.h"

namespace standin {

/// What a code opens when it is presented on the socket.
struct Ticket {
    enum class Kind { online, room, pairing };
    Kind kind;
    std::string userId = {};
};

/// A browser sign-in that the desktop is waiting for.
struct Handoff {
    std::string proof, provider;
    std::string email = {}; ///< set once the person has confirmed
};

/// Everything that the service knows. Only the server's thread touches it.
struct State {
    explicit State(Options chosen);

    /// The account whose user has these members, such as an "email"; a new one when there is none.
    Account &accountWith(const Record &identity);
    std::string issueTicket(Ticket ticket);
    void announce(const std::string &line) const;
    void warn(const std::string &line) const;

    /// Whether background work on `record` should move on a stage, now that somebody is looking at it.
    bool nextStageIsDue(Record &record) const;

    const Options options;
    std::string origin;

    std::map<std::string, Account> accounts; ///< by user id
    Sessions sessions;
    std::map<std::string, std::string> codes; ///< by e-mail address or phone number
    std::map<std::string, Handoff> handoffs;
    std::map<std::string, Ticket> tickets;

    Collection postings, publishedStories;
    std::map<std::string, StoredFile> chatImages;
};

} // namespace standin
