#pragma once

#include "Services/Documents/Formats/BinaryView.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// The container of a binary Word file: named streams, each stored as a chain of sectors.
/// It refers to the bytes that it was given. Every operation throws DamagedDocument.
class CompoundFile {
public:
    explicit CompoundFile(QByteArrayView bytes);

    /// Whether the bytes begin as a compound file does.
    static bool isCompoundFile(QByteArrayView bytes);

    /// A stream at the top level, by its name in any case; those of embedded documents are not considered.
    QByteArray stream(QStringView name) const;
    bool holds(QStringView name) const;

private:
    QByteArray readAllocationTable() const;
    QByteArray readChain(qint64 firstSector) const;
    BinaryView directoryEntry(qint64 index) const;
    /// Empty when there is none.
    std::optional<BinaryView> findEntry(QStringView name) const;

    BinaryView m_header;
    qint64 m_sectorSize;
    QByteArrayView m_sectors;
    QByteArray m_allocationTable;
    QByteArray m_directory;
};
