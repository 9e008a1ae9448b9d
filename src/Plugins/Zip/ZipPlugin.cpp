#include "Platform/Plugin.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <zip.h>

#include <algorithm>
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

/// Counts what really comes out, because the size that an archive declares can lie. The size declared is reserved,
/// though, so that the content does not take twice its size while it grows.
std::optional<QByteArray> inflate(zip_file_t *file, qsizetype declaredBytes, qsizetype mostBytes)
{
    QByteArray content;
    content.reserve(std::min(declaredBytes, mostBytes));
    QByteArray step(inflateStep, Qt::Uninitialized);
    while (const zip_int64_t count = zip_fread(file, step.data(), inflateStep)) {
        if (count < 0 || content.size() + count > mostBytes)
            return std::nullopt;
        content.append(step.constData(), count);
    }
    return content;
}

class LibraryZipArchive final : public ZipArchive {
public:
    explicit LibraryZipArchive(Archive archive) : m_archive(std::move(archive)) {}

    std::optional<QByteArray> read(const char *name, qsizetype mostBytes) override
    {
        const ArchivedFile file(zip_fopen(m_archive.get(), name, ZIP_FL_NOCASE), zip_fclose);
        zip_stat_t stat;
        zip_stat_init(&stat);
        const bool isDeclared =
            zip_stat(m_archive.get(), name, ZIP_FL_NOCASE, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
        const qsizetype declared = isDeclared ? qsizetype(std::min<zip_uint64_t>(stat.size, mostBytes)) : 0;
        return file ? inflate(file.get(), declared, mostBytes) : std::nullopt;
    }

private:
    Archive m_archive;
};

class LibraryZipReader final : public ZipReader {
public:
    std::unique_ptr<ZipArchive> open(QByteArrayView bytes) override
    {
        Archive archive = openArchive(bytes);
        return archive ? std::make_unique<LibraryZipArchive>(std::move(archive)) : nullptr;
    }
};

} // namespace

QUORVANTA_PLUGIN(ZipReader, LibraryZipReader)
