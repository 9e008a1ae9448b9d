/*
 * Paints SVG pictures from the application's resources, recolouring illustrations and art icons
 * for the dark theme. The prepare functions queue a drawing on a background thread; the paint
 * functions look in the pixmap cache first, then for that queued drawing, and otherwise draw on
 * the spot. The two sides meet by a key of name, theme and device pixel size, so both must work
 * these out alike. Scenes are neither prepared nor recoloured.
 */
#include "Design/Icons/Artwork.h"

#include "Core/Literals.h"
#include "Design/DesktopAppearance.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Icons/Glyphs.h"
#include "Design/Theme.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

// In the order of DesktopEmptyArtwork.
constexpr std::array artworkNames{
    "jobs", "search", "resumes", "documents", "audio", "questions", "offers", "conversations"};

// The files are drawn in the light colours; these stand in for them in the dark.
struct Recolouring {
    const char *light;
    const char *dark;
};
// Matched byte for byte, case included, so a file that writes white as #fff keeps it in the dark.
// The pairs are applied one after another: no dark value may equal the light value of a later
// pair, or it would be replaced twice.
constexpr std::array darkColours{
    Recolouring{"#4A4740", "#C9C5BA"}, // outlines
    Recolouring{"#FFFFFF", "#302E2B"}, // paper
    Recolouring{"#F0EEE6", "#252421"}, // backdrop
    Recolouring{"#D6D3C9", "#5A5751"}, // lines of text
    Recolouring{"#F7DFD2", "#53372B"}, // brand tint
};

constexpr qreal fallbackSymbolScale = 0.72;

QString artworkPath(const QString &name)
{
    return ":/artwork/" + name + ".svg";
}

/// `name` as drawn for the theme that `dark` says.
QImage drawnArtwork(const QString &name, bool dark, QSize pixels)
{
    QFile file(artworkPath(name));
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (dark) {
        for (const Recolouring &colour : darkColours)
            svg.replace(colour.light, colour.dark);
    }
    // A QImage, unlike a QPixmap, may be painted on the drawing threads. It stays transparent if
    // the file could not be read.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(svg).render(&painter, QRectF(image.rect()));
    return image;
}

/// What `drawnArtwork` makes of these, as a key of the drawings made ahead.
QString artworkKey(const QString &name, bool dark, QSize pixels)
{
    return u"artwork %1 %2 %3x%4"_s.arg(
        name, dark ? u"dark"_s : u"light"_s, QString::number(pixels.width()), QString::number(pixels.height()));
}

void paintArtwork(QPainter &painter, const QRectF &box, qreal aspect, const QString &name)
{
    const bool dark = DesktopAppearance::isDark();
    // The theme is part of the key, so a change of theme misses the cache instead of showing the
    // old colours.
    const QString key = (dark ? "dark " : "light ") + name;
    paintCachedPicture(painter, box, fittedSize(box, aspect), key, [&](QPainter &target, const QRectF &bounds) {
        const QSize pixels = bounds.size().toSize();
        const std::optional<QImage> drawn = takeDrawing(artworkKey(name, dark, pixels));
        target.drawImage(0, 0, drawn ? *drawn : drawnArtwork(name, dark, pixels));
    });
}

/// Starts drawing `name` for a box of `side` device-independent pixels, as its first paint will ask for it.
void prepareArtwork(const QString &name, qreal aspect, QSizeF side, qreal scale)
{
    // The same sum as in paintPicture(), so that the keys agree: a 200 by 200 box at aspect 0.72
    // gives 200 by 144, and at scale 2 asks for 400 by 288 pixels.
    const QSize pixels = (fittedSize(QRectF({}, side), aspect) * scale).toSize();
    if (pixels.isEmpty() || !QFile::exists(artworkPath(name)))
        return;
    const bool dark = DesktopAppearance::isDark();
    // Captured by copy, as the drawing may run after this call returns. If the theme changes
    // before the first paint, the key no longer matches and paintArtwork() draws for itself.
    drawAhead(artworkKey(name, dark, pixels), [=] { return drawnArtwork(name, dark, pixels); });
}

} // namespace

// The first group that matches wins, so their order matters: "questionmark.bubble" gives
// questions, not conversations. "doc.text" must match whole; "doc.text.fill" falls through to
// documents, as does an empty name.
DesktopEmptyArtwork inferredArtwork(const QString &symbol)
{
    using enum DesktopEmptyArtwork;
    const QString name = symbol.toLower();
    const auto mentions = [&name](auto... keywords) { return (name.contains(keywords) || ...); };
    if (mentions("magnifyingglass", "search"))
        return search;
    if (mentions("briefcase", "building", "suitcase"))
        return jobs;
    if (mentions("person.text", "resume") || name == "doc.text")
        return resumes;
    if (mentions("waveform", "mic", "audio", "speaker"))
        return audio;
    if (mentions("bookmark", "question", "quote", "rectangle.stack", "card"))
        return questions;
    if (mentions("crown", "dollar", "trophy", "chart", "envelope", "gift"))
        return offers;
    if (mentions("bubble", "message", "sparkles", "badge.plus", "chat"))
        return conversations;
    return documents;
}

namespace {

QString emptyArtworkName(DesktopEmptyArtwork artwork)
{
    return QString("EmptyArtwork-") + artworkNames[size_t(artwork)];
}

} // namespace

void paintEmptyArtwork(QPainter &painter, const QRectF &box, DesktopEmptyArtwork artwork)
{
    paintArtwork(painter, box, emptyArtworkAspect, emptyArtworkName(artwork));
}

void prepareEmptyArtwork(DesktopEmptyArtwork artwork, QSizeF side, qreal scale)
{
    prepareArtwork(emptyArtworkName(artwork), emptyArtworkAspect, side, scale);
}

void prepareArtIcon(const QString &name, QSizeF side, qreal scale)
{
    prepareArtwork(name, 1, side, scale);
}

void paintArtIcon(QPainter &painter, const QRectF &box, const QString &name, const QString &fallbackSymbol)
{
    if (QFile::exists(artworkPath(name)))
        return paintArtwork(painter, box, 1, name);
    QRectF symbolBox({}, box.size() * fallbackSymbolScale);
    symbolBox.moveCenter(box.center());
    paintGlyph(painter, symbolBox, fallbackSymbol, Theme::ink.resolve(), QFont::Medium);
}

void paintScene(QPainter &painter, const QRectF &box, const QString &name)
{
    paintCachedPicture(painter, box, box.size(), name, [&](QPainter &target, const QRectF &bounds) {
        QSvgRenderer scene(artworkPath(name));
        // A 100 by 50 scene in a 200 by 200 picture grows to 400 by 200 and, once centred, starts
        // at x = -100; the picture's edges cut off both sides.
        QRectF cover({}, scene.viewBoxF().size().scaled(bounds.size(), Qt::KeepAspectRatioByExpanding));
        cover.moveCenter(bounds.center());
        scene.render(&target, cover);
    });
}
