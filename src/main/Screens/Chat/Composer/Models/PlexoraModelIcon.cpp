/*
 * Picks the picture for a model: a lettered tile when its icon name is in the table below, or else
 * the atom symbol. The lookup runs in two steps. `iconStem` turns the model's icon reference, or
 * failing that its provider, into a name, and `plexoraModelIcon` then looks that name up among the
 * tiles.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"

#include "Core/FileNames.h"
#include "Design/Kit.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"

#include <QPainter>

#include <algorithm>

using namespace ui;

namespace {

// Can be looked up by provider or by stem, so both must be unique within the table: the first
// match wins.
struct Tile {
    QStringView provider, stem;
    QChar letter;
    /// Without one the tile is drawn in ink, which inverts with the appearance.
    std::optional<QRgb> fill{};
};

// Providers are in lower case here, because `iconStem` lowers the model's provider before it
// compares.
constexpr Tile tiles[] = {
    {u"anthropic", u"claude-color", u'C', 0xC8643F},
    {u"openai", u"openai-new", u'O'},
    {u"google", u"gemini-color", u'G', 0x3B78E7},
    {u"xai", u"grok-color", u'X'},
    {u"deepseek", u"deepseek-color", u'D', 0x5560E0},
    {u"tencent", u"hunyuan-color", u'H', 0x0E86B8},
    {u"volcengine", u"doubao-color", u'D', 0x0F9488},
    {u"moonshot", u"kimi-color", u'K'},
    {u"minimax", u"minimax-color", u'M', 0xD6406B},
    {u"zhipu", u"chatglm-color", u'Z', 0x7C52D9},
};

constexpr double letterShare = 0.66;
constexpr double smallestAtom = Theme::Type::small;

// Searches the table by whichever member `field` points to. The result points into the static
// table, or is null when nothing equals `value` exactly.
const Tile *tileWhere(QStringView Tile::*field, QStringView value)
{
    const Tile *found = std::ranges::find(tiles, value, field);
    return found == std::end(tiles) ? nullptr : found;
}

View letteredTile(const Tile &tile, int size)
{
    // Painted rather than a label, so that the letter is not read out as part of the model's name.
    return canvas([letter = tile.letter](QPainter &painter, const QRectF &bounds) {
        // The tight bounds are relative to the text's baseline origin, so subtracting their centre
        // puts the visible letter in the middle. With ink centred at (5, -6) and a tile centred at
        // (10, 10), drawing starts at (5, 16).
        const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(letter);
        painter.drawText(bounds.center() - ink.center(), letter);
    })
        .font(size * letterShare, Weight::Bold)
        .color(tile.fill ? Theme::white : Theme::background)
        .frame(size, size)
        .background(tile.fill ? Color::fixed(*tile.fill) : Theme::ink, Theme::Radius::hairline);
}

View atom(Color color, int size)
{
    // The symbol is a little smaller than its frame, but never below `smallestAtom`, however small
    // `size` is.
    return icon("atom")
        .font(std::max<double>(size - Theme::Type::symbolInset, smallestAtom), Weight::Medium)
        .color(color)
        .frame(size, size);
}

} // namespace

QString iconStem(const DesktopChatModel &model)
{
    const QString reference = model.icon.value_or(QString());
    // Returns before the provider is tried, so a model with such a reference gets the atom even if
    // its provider has a tile.
    if (reference.startsWith(u"lucide:"))
        return {};
    // A data reference holds the picture itself rather than a file name, so it falls through to
    // the provider, as an empty stem does.
    if (const QString stem = fileStem(reference); !stem.isEmpty() && !reference.startsWith(u"data:"))
        return stem;
    const Tile *tile = tileWhere(&Tile::provider, model.provider.toLower());
    return tile ? tile->stem.toString() : QString();
}

View plexoraModelIcon(const DesktopChatModel &model, int size)
{
    // A stem that no tile has also ends at the atom. The provider is not tried again.
    if (const Tile *tile = tileWhere(&Tile::stem, iconStem(model)))
        return letteredTile(*tile, size);
    return atom(model.provider == u"auto" ? Theme::ink : Theme::muted, size);
}
