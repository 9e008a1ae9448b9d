#include <cerrno>
#include <cstdlib>

#include <unistd.h>

namespace {

/// Runs as the library loads, with the loader's lock held: it tells the pipe QUORVANTA_LOADING_BEGUN that it has
/// begun, then waits for a byte from the pipe QUORVANTA_LOADING_ENDS.
[[gnu::constructor]] void holdTheLoader()
{
    const char *begun = std::getenv("QUORVANTA_LOADING_BEGUN");
    const char *ends = std::getenv("QUORVANTA_LOADING_ENDS");
    if (!begun || !ends)
        return;
    char byte = 1;
    if (::write(std::atoi(begun), &byte, 1) != 1)
        return;
    while (::read(std::atoi(ends), &byte, 1) < 0 && errno == EINTR) {
    }
}

} // namespace
