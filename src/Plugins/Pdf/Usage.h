#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

/// For one who runs a helper by hand: how to call it, on its standard output when asked with --help, else on its
/// standard error. Gives the exit code.
inline int showUsage(const char *usage, int argc, char *argv[])
{
    const bool asked = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? EXIT_SUCCESS : 2;
}

/// Whether the helper was asked for its usage rather than given its arguments.
inline bool asksForUsage(int argc, char *argv[], int arguments)
{
    return argc != arguments + 1 || std::strcmp(argv[1], "--help") == 0;
}
