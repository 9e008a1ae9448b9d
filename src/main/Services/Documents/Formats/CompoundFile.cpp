/*
 * Reads named streams out of a compound file, a small file system of sectors joined into chains.
 * The constructor loads the allocation table, which gives the sector that follows each one, and
 * then the directory. stream() finds an entry by name, follows its chain and cuts the result to
 * the recorded size. Offsets go through BinaryView or are tested here, so a damaged file ends in
 * DamagedDocument.
 */
#include "Services/Documents/Formats/CompoundFile.h"

#include <QList>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 sectorNumberSize = 4;
constexpr qint64 lastSectorNumber = 0xFFFF'FFFA; // Larger values mark the end of a chain.
constexpr qint64 noEntry = 0xFFFF'FFFF;
constexpr qint64 miniSectorSize = 64;
constexpr qint64 miniStreamCutoff = 4096;

namespace header {
// Byte offsets within the header, whose own size comes last.
constexpr qint64 sectorShift = 30, tableSectorCount = 44, firstDirectorySector = 48, firstMiniTableSector = 60,
                 firstIndexSector = 68, tableIndex = 76, size = 512;
}

namespace entry {
constexpr qint64 nameLength = 64, leftSibling = 68, rightSibling = 72, child = 76, firstSector = 116, streamSize = 120,
                 size = 128;
}

qint64 sectorSizeOf(BinaryView fileHeader)
{
    DamagedDocument::unless(fileHeader.bytes(0, signature.size()) == signature);
    const qint64 shift = fileHeader.u16(header::sectorShift);
    // Only sectors of 512 and 4096 bytes are accepted, which also keeps the shift below small.
    DamagedDocument::unless(shift == 9 || shift == 12);
    return 1 << shift;
}

// Joins the sectors of a chain. If entry 3 of the table holds 7 and entry 7 an end mark, a chain
// from 3 gives sectors 3 and 7. A first number that is itself an end mark gives empty content.
QByteArray followChain(QByteArrayView sectors, qint64 sectorSize, QByteArrayView table, qint64 first)
{
    QByteArray content;
    for (qint64 sector = first; sector <= lastSectorNumber; sector = BinaryView(table).u32(sector * sectorNumberSize)) {
        // Some writers leave the last sector short. A chain longer than all the sectors runs in a circle.
        const qint64 start = sector * sectorSize;
        DamagedDocument::unless(start < sectors.size() && content.size() < sectors.size());
        content += sectors.sliced(start, std::min(sectorSize, sectors.size() - start));
    }
    return content;
}

QString entryName(BinaryView directoryEntry)
{
    // The recorded length is in bytes and includes a terminator of two: 10 means four characters.
    // A length of 0 gives an empty name instead of a negative size.
    const qint64 lengthWithoutTerminator = std::max<qint64>(directoryEntry.u16(entry::nameLength) - 2, 0);
    return QStringDecoder(QStringDecoder::Utf16LE)(directoryEntry.bytes(0, lengthWithoutTerminator));
}

} // namespace

// Each member is built from earlier ones, so their order of declaration in the class, which rules
// initialisation, has to match this list. Sector 0 begins one whole sector into the file, after
// the header.
CompoundFile::CompoundFile(QByteArrayView bytes)
    : m_header(BinaryView(bytes).part(0, header::size)),
      m_sectorSize(sectorSizeOf(m_header)),
      m_sectors(BinaryView(bytes).bytes(m_sectorSize, bytes.size() - m_sectorSize)),
      m_allocationTable(readAllocationTable()),
      m_directory(readChain(m_header.u32(header::firstDirectorySector)))
{}

bool CompoundFile::isCompoundFile(QByteArrayView bytes)
{
    // Tests the signature alone; a file that passes may still throw in the constructor.
    return bytes.startsWith(signature);
}

bool CompoundFile::holds(QStringView name) const
{
    return findEntry(name).has_value();
}

QByteArray CompoundFile::stream(QStringView name) const
{
    const std::optional<BinaryView> found = findEntry(name);
    // A missing stream counts as damage, so optional ones are to be asked for with holds() first.
    DamagedDocument::unless(found.has_value());
    const qint64 size = found->u32(entry::streamSize);
    const qint64 first = found->u32(entry::firstSector);

    // Small streams are packed together, in smaller sectors, into the stream of the root entry.
    const QByteArray content = size >= miniStreamCutoff
        ? readChain(first)
        : followChain(readChain(directoryEntry(0).u32(entry::firstSector)), miniSectorSize,
              readChain(m_header.u32(header::firstMiniTableSector)), first);
    // Chains come in whole sectors: a stream of 100 bytes fills two small ones, 128 bytes, and is
    // cut back to 100. Less than the recorded size means that the chain ended early.
    DamagedDocument::unless(content.size() >= size);
    return content.first(size);
}

/// The table's sectors are listed in the header, and then in index sectors that each end with the next one's number.
QByteArray CompoundFile::readAllocationTable() const
{
    const BinaryView sectors(m_sectors);
    const qint64 tableSize = m_header.u32(header::tableSectorCount) * m_sectorSize;
    // A table cannot be larger than the sectors that hold it. Checking this first keeps a false
    // count from making the loop below run on.
    DamagedDocument::unless(tableSize <= sectors.size());

    // The header has room for (512 - 76) / 4 = 109 sector numbers; index sectors are needed beyond
    // that.
    BinaryView index = m_header.part(header::tableIndex, header::size - header::tableIndex);
    qint64 nextIndexSector = m_header.u32(header::firstIndexSector);
    QByteArray table;
    for (qint64 position = 0; table.size() < tableSize; position += sectorNumberSize) {
        // The current index is used up. The next one is loaded, and its first number is read in
        // this same pass.
        if (position == index.size()) {
            index = sectors.part(nextIndexSector * m_sectorSize, m_sectorSize - sectorNumberSize);
            // Has to follow the line above, as both need the old number: the link lies in the last
            // four bytes of the sector just opened.
            nextIndexSector = sectors.u32(nextIndexSector * m_sectorSize + index.size());
            position = 0;
        }
        table += sectors.bytes(index.u32(position) * m_sectorSize, m_sectorSize);
    }
    return table;
}

QByteArray CompoundFile::readChain(qint64 firstSector) const
{
    return followChain(m_sectors, m_sectorSize, m_allocationTable, firstSector);
}

BinaryView CompoundFile::directoryEntry(qint64 index) const
{
    return BinaryView(m_directory).part(index * entry::size, entry::size);
}

/// Siblings form a binary tree that not every writer keeps sorted, so all of it is searched. Names are compared
/// without regard to case, as some writers store "worddocument" or "1TABLE".
std::optional<BinaryView> CompoundFile::findEntry(QStringView name) const
{
    QList<qint64> waiting = {directoryEntry(0).u32(entry::child)};
    // No more visits than there are entries, so siblings that point back at each other cannot keep
    // the search going.
    qint64 visitsLeft = m_directory.size() / entry::size;
    while (!waiting.isEmpty() && visitsLeft > 0) {
        const qint64 index = waiting.takeLast();
        if (index == noEntry)
            continue;
        const BinaryView candidate = directoryEntry(index);
        if (entryName(candidate).compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
        // Only siblings are followed, not children, so an entry inside a nested folder is not
        // found.
        waiting << candidate.u32(entry::leftSibling) << candidate.u32(entry::rightSibling);
        --visitsLeft;
    }
    return std::nullopt;
}
