#pragma once

#include <QByteArrayView>

#include <memory>
#include <optional>

/// A file of an archive, inflated a step at a time, so that no more of it is held than a step.
class ArchivedFile {
public:
    virtual ~ArchivedFile() = default;
    /// The next bytes, which last until the next call: empty at the end, none if the file is damaged.
    virtual std::optional<QByteArrayView> next() = 0;
};

/// An archive opened once for all the files that are read from it.
class ZipArchive {
public:
    virtual ~ZipArchive() = default;
    /// The file of that name, in any case; null if it is missing or cannot be inflated. Several may be open at once.
    virtual std::unique_ptr<ArchivedFile> open(const char *name) = 0;
};

/// What the "Zip" plug-in provides.
class ZipReader {
public:
    virtual ~ZipReader() = default;
    /// None if the bytes are no archive. They must outlast it.
    virtual std::unique_ptr<ZipArchive> open(QByteArrayView archive) = 0;
};
