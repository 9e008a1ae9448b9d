#pragma once

#include <exception>

/// Thrown by a format reader for a document that it knows for what it is and will not read, so that the user learns
/// why rather than that it is damaged. The extractor words each kind, naming the file.
struct RefusedDocument : std::exception {
    enum class Kind {
        passwordProtected,
        /// A .doc of a Word older than Word 6.0.
        olderWord,
        /// Another program's file named .doc.
        wordXml,
        wordPerfect,
    };

    explicit RefusedDocument(Kind kind) : kind(kind) {}
    const char *what() const noexcept override { return "refused document"; }

    Kind kind;
};
