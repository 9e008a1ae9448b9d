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

/// Thrown by a reader for a sound file of a kind that it does not read, which the extractor's message names: a version
/// of Word older than Word 6.0, or another program's file under a Word file's name.
struct UnreadableKind : std::exception {
    enum Kind { olderWord, wordXml, wordPerfect };

    explicit UnreadableKind(Kind kind) : kind(kind) {}
    const char *what() const noexcept override { return "document of a kind that is not read"; }

    Kind kind;
};
