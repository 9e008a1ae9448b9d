#include "Platform/Plugin.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <zip.h>

#include <memory>

namespace {

constexpr qsizetype inflateStep = qsizetype{64} * 1024;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ArchivedFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

/// Null if the bytes are no archive.
Archive openArchive(QByteArrayView bytes)
{
    zip_source_t *source = zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

/// Counts what really comes out, because the size that an archive declares can lie.
std::optional<QByteArray> inflate(zip_file_t *file, qsizetype mostBytes)
{
    QByteArray content;
    QByteArray step(inflateStep, Qt::Uninitialized);
    while (const zip_int64_t count = zip_fread(file, step.data(), inflateStep)) {
        if (count < 0 || content.size() + count > mostBytes)
            return std::nullopt;
        content.append(step.constData(), count);
    }
    return content;
}

class LibraryZipReader final : public ZipReader {
public:
    std::optional<QByteArray> read(QByteArrayView archive, const char *name, qsizetype mostBytes) override
    {
        const Archive opened = openArchive(archive);
        const ArchivedFile file(opened ? zip_fopen(opened.get(), name, ZIP_FL_NOCASE) : nullptr, zip_fclose);
        return file ? inflate(file.get(), mostBytes) : std::nullopt;
    }
};

} // namespace

QUORVANTA_PLUGIN(ZipReader, LibraryZipReader)
