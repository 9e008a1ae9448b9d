#pragma once

#include <string>

namespace standin {

/// A certificate authority made up on the spot, and the loopback certificate that it signed, as PEM. The authority's
/// key is thrown away after that one signature, so trusting it opens nothing else.
struct Certificates {
    std::string authority, server, serverKey;
};

/// Made on first use and shared by every server of the process.
const Certificates &certificates();

} // namespace standin
