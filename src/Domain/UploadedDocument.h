#pragma once

#include "Core/Record.h"

/// A file that the user uploaded to the library.
struct UploadedDocument {
    QString id, name, uri, type;
    qint64 size = 0; ///< In bytes.
    std::optional<QString> uploadedAt;

    bool operator==(const UploadedDocument &) const = default;
};
BOOST_DESCRIBE_STRUCT(UploadedDocument, (), (id, name, uri, type, size, uploadedAt))
