#pragma once

#include <QPixmap>

#include <bit>
#include <functional>
#include <span>

namespace ui {

/// The key of a cached picture, made of the numbers that describe it. Every card in sight asks for its pictures at each
/// step of a scroll, and writing the numbers out as text took longer than copying the pictures' edges.
class PictureKey {
public:
    explicit PictureKey(char16_t kind)
    {
        m_text.reserve(24);
        m_text.append(QChar(kind));
    }
    PictureKey &operator<<(double value) { return append(std::bit_cast<quint64>(value)); }
    PictureKey &operator<<(int value) { return append(static_cast<quint32>(value), 2); }
    PictureKey &operator<<(quint32 value) { return append(value, 2); }
    const QString &text() const { return m_text; }

private:
    PictureKey &append(quint64 bits, int units = 4)
    {
        for (int unit = 0; unit < units; ++unit, bits >>= 16)
            m_text.append(QChar(static_cast<char16_t>(bits & 0xffff)));
        return *this;
    }

    QString m_text;
};

/// Draws a shape whose edges are the same all along from a small cached picture of it: the corners as they are, and
/// the middle row and column stretched between them. The centre is left to the caller, and its area returned.
///
/// Rasterising the outlines and shadows of cards anew took most of each frame while scrolling, and so did stretching
/// the pieces of every card in sight at each step: a shape of a card's size is therefore also kept whole, once for each
/// size and look, and copied. What lies within `covered` is left out: a caller that will paint over it opaquely says
/// so.
QRect drawNinePatch(QPainter &painter, const QRect &target, int corner, const PictureKey &key,
    const std::function<QPixmap(QSize)> &render, std::span<const QRect> covered = {});

} // namespace ui
