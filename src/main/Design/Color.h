#pragma once

#include <QColor>

namespace ui {

/// A colour with a light and a dark value, chosen when it is painted. It may also carry the values that it takes
/// while the pointer is over the button (or `hoverScope`) around it.
class Color {
public:
    /// Fully transparent.
    constexpr Color() = default;
    constexpr Color(QRgb light, QRgb dark) : m_normal{light, dark}, m_hovered{light, dark} {}
    Color(const QColor &fixed) : Color(fixed.rgba(), fixed.rgba()) {}

    /// An opaque colour from two 0xRRGGBB codes.
    static constexpr Color dynamic(QRgb light, QRgb dark) { return {light | opaque, dark | opaque}; }
    static constexpr Color fixed(QRgb code) { return dynamic(code, code); }

    Color opacity(double factor) const;
    /// This colour at rest, and `hovered` under the pointer.
    Color onHover(Color hovered) const;
    bool followsHover() const { return m_normal != m_hovered; }

    /// The value for the current appearance. A binding or canvas that calls it follows the appearance.
    QColor resolve(bool hovered = false) const;

    bool operator==(const Color &) const = default;

private:
    static constexpr QRgb opaque = 0xFF000000;

    struct Pair {
        QRgb light = 0;
        QRgb dark = 0;
        bool operator==(const Pair &) const = default;
    };
    Pair m_normal;
    Pair m_hovered;
};

} // namespace ui
