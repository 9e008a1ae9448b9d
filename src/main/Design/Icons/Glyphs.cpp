#include "Design/Icons/Glyphs.h"

#include "Core/Literals.h"
#include "Design/Icons/CachedPicture.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

constexpr qreal iconFill = 0.88;
constexpr qreal symbolPerPoint = 1.08;

// The pictures are drawn on a grid of 16 with lines of 1.
constexpr qreal gridSide = 16;
constexpr qreal extraLinePerWeight = 0.25 / 100;
// Lines thinner than this many device pixels look washed out.
constexpr qreal thinnestLine = 1.1;
constexpr qreal mostExtraLine = 0.8;
// Qt draws lines of a pixel or less by a rougher method, which leaves gaps in curves.
constexpr int oversampling = 4;

QString glyphPath(const QString &name)
{
    return ":/glyphs/" + name + ".svg";
}

QByteArray glyphSource(const QString &name)
{
    QFile file(glyphPath(name));
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
#ifndef NDEBUG
    qFatal("No glyph is named \"%s\": add it to resources/glyphs/table.txt", qPrintable(name));
#else
    return glyphSource("questionmark.circle");
#endif
}

// Our own pictures are lines, which are simply widened; the package's are filled outlines, which get a line around
// them.
QByteArray withHeavierLines(QByteArray svg, qreal extra)
{
    if (svg.contains(R"(stroke-width="1")"))
        return svg.replace(R"(stroke-width="1")", "stroke-width=\"" + QByteArray::number(1 + extra) + '"');
    return svg.replace(
        "<svg ", R"(<svg stroke="#000" stroke-linejoin="round" stroke-width=")" + QByteArray::number(extra) + "\" ");
}

/// The drawing of a glyph in `pixels`, untinted.
QImage drawnGlyph(const QString &name, QSize pixels, QFont::Weight weight)
{
    const qreal forWeight = (weight - QFont::Normal) * extraLinePerWeight;
    const qreal forSize = thinnestLine * gridSide / pixels.width() - 1;
    // On a solid shape a heavier outline would only close up what is cut out of it.
    const qreal extra = name.endsWith(u".fill") ? 0 : std::clamp(std::max(forWeight, forSize), 0.0, mostExtraLine);

    QSvgRenderer renderer(extra > 0 ? withHeavierLines(glyphSource(name), extra) : glyphSource(name));
    renderer.setViewBox(QRectF(-extra / 2, -extra / 2, gridSide + extra, gridSide + extra));
    QImage large(pixels * oversampling, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    QPainter largePainter(&large);
    renderer.render(&largePainter);
    largePainter.end();
    return large.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// What `drawnGlyph` makes of these, as a key of the drawings made ahead.
QString shapeKey(const QString &name, QSize pixels, QFont::Weight weight)
{
    return u"glyph shape %1 %2x%3 %4"_s.arg(
        name, QString::number(pixels.width()), QString::number(pixels.height()), QString::number(weight));
}

void renderGlyph(
    QPainter &painter, const QRectF &bounds, const QString &name, const QColor &color, QFont::Weight weight)
{
    const QSize pixels = bounds.size().toSize();
    const std::optional<QImage> drawn = takeDrawing(shapeKey(name, pixels, weight));
    painter.drawImage(0, 0, drawn ? *drawn : drawnGlyph(name, pixels, weight));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(bounds, color);
}

} // namespace

QStringList glyphNames()
{
    QStringList names;
    for (const QFileInfo &file : QDir(":/glyphs").entryInfoList())
        names.append(file.completeBaseName());
    return names;
}

qreal iconSide(qreal size)
{
    return std::round(size * iconFill);
}

qreal symbolSide(qreal fontSize)
{
    return std::round(fontSize * symbolPerPoint);
}

void paintGlyph(QPainter &painter, const QRectF &box, const QString &name, const QColor &color, QFont::Weight weight)
{
    if (name.isEmpty())
        return;
    const QString key = QString("glyph %1 %2 %3").arg(name, color.name(QColor::HexArgb), QString::number(weight));
    paintCachedPicture(painter, box, fittedSize(box, 1), key,
        [&](QPainter &target, const QRectF &bounds) { renderGlyph(target, bounds, name, color, weight); });
}

void prepareGlyph(const QString &name, qreal side, qreal scale, QFont::Weight weight)
{
    const QSize pixels = (QSizeF(side, side) * scale).toSize();
    if (!name.isEmpty() && !pixels.isEmpty())
        drawAhead(shapeKey(name, pixels, weight), [=] { return drawnGlyph(name, pixels, weight); });
}

QIcon glyphIcon(const QString &name, const QColor &color)
{
    return renderedIcon({16, 22, 32, 44, 64},
        [&](QPainter &painter, const QRectF &bounds) { paintGlyph(painter, bounds, name, color); });
}
