#pragma once

#include "standin/Options.h"

#include <string>

namespace standin {

/// A certificate authority made up on the spot, and a server's certificate with its key, as PEM. The authority's key
/// is thrown away once it has signed the few certificates of the process, so trusting it opens nothing else.
struct Certificates {
    std::string authority, server, serverKey;
};

/// Made on first use and shared by every server of the process: the authority is the same for every kind.
const Certificates &certificates(ServerCertificate kind = ServerCertificate::valid);

} // namespace standin
