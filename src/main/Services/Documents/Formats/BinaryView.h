/*
 * Checked access to a run of bytes, in which numbers and sub-views alike pass through bytes(), the
 * one place that tests offsets.
 */
#pragma once

#include "Services/Documents/Formats/DamagedDocument.h"

#include <QByteArrayView>
#include <QtEndian>

/// Little-endian fields of untrusted bytes. Reaching outside them throws DamagedDocument.
class BinaryView {
public:
    explicit BinaryView(QByteArrayView bytes) : m_bytes(bytes) {}

    qint64 size() const { return m_bytes.size(); }

    QByteArrayView bytes(qint64 offset, qint64 length) const
    {
        // Subtracting avoids the overflow that offset + length could have. With 10 bytes, offset 8
        // allows a length of at most 2, and offset 11 allows none.
        DamagedDocument::unless(offset >= 0 && length >= 0 && length <= size() - offset);
        return m_bytes.sliced(offset, length);
    }

    BinaryView part(qint64 offset, qint64 length) const { return BinaryView(bytes(offset, length)); }

    // Results are widened to qint64, so that callers can multiply and add them without wrapping at
    // 32 bits.
    qint64 u8(qint64 offset) const { return number<quint8>(offset); }
    qint64 u16(qint64 offset) const { return number<quint16>(offset); }
    qint64 u32(qint64 offset) const { return number<quint32>(offset); }

private:
    template <typename T> T number(qint64 offset) const
    {
        return qFromLittleEndian<T>(bytes(offset, sizeof(T)).data());
    }

    // Not owned: the bytes must outlive this view and the views cut from it.
    QByteArrayView m_bytes;
};
