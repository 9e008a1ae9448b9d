#pragma once

#include <exception>

/// Thrown by a format reader whose bytes are cut short, inconsistent or beyond its bounds.
/// The extractor turns it into a message that names the file.
struct DamagedDocument : std::exception {
    const char *what() const noexcept override { return "damaged document"; }

    static void unless(bool sound)
    {
        if (!sound)
            throw DamagedDocument();
    }
};
