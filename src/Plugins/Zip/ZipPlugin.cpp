#include "Platform/Plugin.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <zip.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr size_t inflateStep = size_t{64} * 1024;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using OpenFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

/// Null if the bytes are no archive.
Archive openArchive(QByteArrayView bytes)
{
    zip_source_t *source = zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

/// Inflates as far as it is asked: what comes out is counted by whoever reads it, since the size that an archive
/// declares can lie.
class LibraryArchivedFile final : public ArchivedFile {
public:
    explicit LibraryArchivedFile(OpenFile file) : m_file(std::move(file)) {}

    std::optional<QByteArrayView> next() override
    {
        const zip_int64_t count = zip_fread(m_file.get(), m_step.data(), m_step.size());
        if (count < 0)
            return std::nullopt;
        return QByteArrayView(m_step.data(), qsizetype(count));
    }

private:
    OpenFile m_file;
    std::array<char, inflateStep> m_step;
};

/// A name in any case of its ASCII letters.
std::string folded(std::string name)
{
    for (char &c : name)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return name;
}

class LibraryZipArchive final : public ZipArchive {
public:
    /// Finds the files by their names once, rather than by a search through every name for each file that is read.
    explicit LibraryZipArchive(Archive archive) : m_archive(std::move(archive))
    {
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            if (const char *name = zip_get_name(m_archive.get(), zip_uint64_t(index), 0))
                m_files.try_emplace(folded(name), zip_uint64_t(index)); // the first of a name, as the library finds
        }
    }

    std::unique_ptr<ArchivedFile> open(const char *name) override
    {
        const auto found = m_files.find(folded(name));
        if (found == m_files.end())
            return nullptr;
        OpenFile file(zip_fopen_index(m_archive.get(), found->second, 0), zip_fclose);
        return file ? std::make_unique<LibraryArchivedFile>(std::move(file)) : nullptr;
    }

private:
    Archive m_archive;
    std::unordered_map<std::string, zip_uint64_t> m_files;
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
