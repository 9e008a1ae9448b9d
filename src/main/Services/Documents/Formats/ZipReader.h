#pragma once

#include <QByteArray>

#include <optional>

/// What the "Zip" plug-in provides.
class ZipReader {
public:
    virtual ~ZipReader() = default;
    /// The file of that name, in any case. None if it is missing, damaged or longer than `mostBytes`.
    virtual std::optional<QByteArray> read(QByteArrayView archive, const char *name, qsizetype mostBytes) = 0;
};
