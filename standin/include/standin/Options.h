#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace standin {

enum class Language { english, chinese };

/// What the server presents for the client to check. Each kind but `valid` is refused for a reason of its own.
enum class ServerCertificate {
    valid,
    /// Signed by the authority, for the right addresses, but out of date since yesterday.
    expired,
    /// Signed by the authority, for the right addresses, but valid only from tomorrow.
    notYetValid,
    /// Signed by the authority and in date, but for another host than the loopback.
    otherHost,
    /// In date and for the loopback, but signed by an authority that nobody trusts.
    unknownAuthority,
};

/// How a stand-in behaves. The defaults suit tests.
struct Options {
    /// The language of scripts, catalogues and sample data, and of answers whose request names no language.
    Language language = Language::english;

    /// Fills every new account with the sample job seeker's material.
    bool sampleData = false;

    /// For people: answers stream at reading speed, background work takes seconds and the interview advances by
    /// itself. Otherwise nothing waits: a recording or a story under review moves on one stage each time it is read,
    /// and a line of the interview is released by sound on its channel.
    bool paced = false;

    /// Keeps what was received, for `Server::requests` and `Server::sockets`.
    bool keepsTraffic = true;

    ServerCertificate certificate = ServerCertificate::valid;

    /// 0 takes any free port.
    std::uint16_t port = 0;

    /// Keeps the accounts, their data and the sessions in this folder, and starts from what it holds. Empty keeps
    /// everything in memory until the server ends.
    std::string storeFolder = {};

    /// Told the codes that a real service would send by e-mail or show on a web page. Runs on the server's thread.
    std::function<void(const std::string &line)> announce = {};

    /// Told what went wrong that the service goes on without, such as a store that cannot be read or written. Lines go
    /// to the standard error when it is empty.
    std::function<void(const std::string &line)> warn = {};
};

} // namespace standin
