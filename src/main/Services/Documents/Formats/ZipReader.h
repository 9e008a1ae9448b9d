#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

/// An archive opened once for all the files that are read from it.
class ZipArchive {
public:
    virtual ~ZipArchive() = default;
    /// The file of that name, in any case. None if it is missing, damaged or longer than `mostBytes`.
    virtual std::optional<QByteArray> read(const char *name, qsizetype mostBytes) = 0;
};

/// What the "Zip" plug-in provides.
class ZipReader {
public:
    virtual ~ZipReader() = default;
    /// None if the bytes are no archive. They must outlast it.
    virtual std::unique_ptr<ZipArchive> open(QByteArrayView archive) = 0;
};
