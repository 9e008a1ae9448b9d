#pragma once

#include "Core/Record.h"

/// A local file with the text that was extracted from it, as it is handed to the chat or to AI organising.
struct DesktopContextFilePayload {
    QString relativePath; ///< Also its identity.
    QString filename;
    QString fileType; ///< A short extension, such as "md".
    QString content;
    std::optional<QString> modifiedAt;
    qint64 sizeBytes = 0;

    bool operator==(const DesktopContextFilePayload &) const = default;
};
BOOST_DESCRIBE_STRUCT(DesktopContextFilePayload, (), (relativePath, filename, fileType, content, modifiedAt, sizeBytes))
