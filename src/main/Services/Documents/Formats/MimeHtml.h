#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

/// The page of a web page saved whole as one MIME message (a .mht file): its first HTML part, with its transfer
/// encoding (quoted-printable or base64) undone, and the character set that the part's headers name, if any.
struct SavedPage {
    QByteArray html;
    QByteArray charset;
    /// Whether the page is all there: a message given only as its beginning may end inside it.
    bool isWhole = true;
};

/// Whether the bytes begin as a MIME message does: with a header line, such as "MIME-Version: 1.0".
bool isMimeMessage(QByteArrayView bytes);

/// The page of a message given whole or as its beginning; none if the message has no HTML part.
std::optional<SavedPage> savedPage(QByteArrayView message, bool isWhole);
