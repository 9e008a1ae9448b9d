#include "Services/Documents/Formats/DocText.h"

#include "Core/Literals.h"
#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/CompoundFile.h"
#include "Services/Documents/Formats/FieldInstruction.h"
#include "Services/Documents/Formats/ListNumbers.h"
#include "Services/Documents/Formats/OldDocFormat.h"
#include "Services/Documents/Formats/RefusedDocument.h"
#include "Services/Documents/Formats/Stories.h"
#include "Services/Documents/Formats/SymbolFonts.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace {

constexpr qint64 word97Identifier = 0xA5EC;
constexpr qint64 encryptedFlag = 0x0100;
constexpr qint64 secondTableFlag = 0x0200;

/// Offsets in the file information block that opens the "WordDocument" stream.
namespace information {
constexpr qint64 identifier = 0x00, version = 0x02, language = 0x06, flags = 0x0A, characterSet = 0x14,
                 firstCharacter = 0x18, shortCount = 0x20;
}

/// The stories follow one another in character positions, in this order; their lengths are the block's longs from
/// the fourth on.
enum Story : qint64 {
    mainStory,
    footnoteStory,
    headerStory,
    macroStory,
    commentStory,
    endnoteStory,
    textBoxStory,
    headerTextBoxStory,
    storyCount
};

/// Structures of the table stream, by the place of their offset and length among the block's pairs.
enum Structure : qint64 {
    styleSheet = 1,
    footnoteReferences = 2,
    footnoteTexts = 3,
    sections = 6,
    headerStories = 11,
    characterPages = 12,
    paragraphPages = 13,
    fontTable = 15,
    documentProperties = 31,
    pieceTableAndFormatting = 33,
    mainShapes = 40,
    endnoteReferences = 46,
    endnoteTexts = 47,
    textBoxStories = 56,
    headerTextBoxStories = 58,
    listDefinitions = 73,
    listOverrides = 74,
};

constexpr qint64 formattingTag = 1;
constexpr qint64 pieceTableTag = 2;
constexpr qint64 pieceSize = 8;
constexpr qint64 singleBytePieceFlag = 0x4000'0000;
constexpr qint64 pageSize = 512;
constexpr qint64 pageNumberMask = 0x3F'FFFF;

/// Properties, by their operation code.
namespace property {
constexpr qint64 deleted = 0x0800, listLevel = 0x260A, list = 0x460B, tableDefinition = 0xD608, tabChanges = 0xC615;
constexpr qint64 symbol = 0x6A09, font = 0x4A4F, otherFont = 0x4A51, dropCap = 0x442C, characterStyle = 0x4A30;
constexpr qint64 hidden = 0x083C;
} // namespace property

/// What an on-off property of characters says: off, on, as their style has it, or the opposite.
enum Toggle : qint64 { toggleOff = 0, toggleOn = 1, asStyle = 0x80, oppositeOfStyle = 0x81 };

/// Headers and footers come after six stories of note separators, six for each section.
constexpr qint64 noteSeparatorStories = 6;
constexpr qint64 storiesPerSection = 6;
constexpr std::array<bool, storiesPerSection> isFooterStory = {false, false, true, true, false, true};

constexpr qint64 sectionDescriptorSize = 12;
constexpr qint64 shapeAnchorSize = 26;
constexpr qint64 textBoxDataSize = 22;
constexpr qint64 noteReferenceSize = 2;

constexpr qint64 levelCount = listLevelCount;
constexpr qint64 listDefinitionSize = 28;
constexpr qint64 levelFixedSize = 28;
constexpr qint64 listOverrideSize = 16;
constexpr qint64 levelOverrideSize = 8;
constexpr qint64 noStyle = 0xFFF;
constexpr qint64 mostStyleAncestors = 16;

enum Mark : char16_t {
    noteReference = 0x02,
    cellEnd = 0x07,
    drawnObject = 0x08,
    lineBreak = 0x0B,
    pageBreak = 0x0C,
    paragraphEnd = 0x0D,
    columnBreak = 0x0E,
    fieldStart = 0x13,
    fieldResult = 0x14,
    fieldEnd = 0x15,
    hardHyphen = 0x1E,
};

bool endsParagraph(QChar character)
{
    return character == QChar(paragraphEnd) || character == QChar(cellEnd);
}

/// Characters that hidden text leaves in place: those that mark out fields, and the ends of table cells.
bool isStructural(QChar character)
{
    return character == QChar(fieldStart) || character == QChar(fieldResult) || character == QChar(fieldEnd)
        || character == QChar(cellEnd);
}

/// Character positions, and data of a fixed size after them, one fewer than the positions.
class Plc {
public:
    Plc(BinaryView view, qint64 dataSize)
        : m_view(view), m_dataSize(dataSize), m_count(view.size() < 4 ? 0 : (view.size() - 4) / (4 + dataSize))
    {}

    qint64 count() const { return m_count; }
    qint64 position(qint64 index) const { return m_view.u32(4 * index); }

    /// Stories follow one another; ones that overlap would make the text grow with the square of their count.
    const Plc &inOrder() const
    {
        for (qint64 index = 0; index < m_count; ++index)
            DamagedDocument::unless(position(index) <= position(index + 1));
        return *this;
    }
    BinaryView data(qint64 index) const { return m_view.part(4 * (m_count + 1) + index * m_dataSize, m_dataSize); }

private:
    BinaryView m_view;
    qint64 m_dataSize;
    qint64 m_count;
};

/// The file information block: the lengths of the stories, and where the table stream keeps each structure.
class InformationBlock {
public:
    explicit InformationBlock(BinaryView document) : m_isOld(document.u16(information::version) < OldDoc::newVersion)
    {
        if (m_isOld) {
            m_old = OldDoc::block(document);
            m_longs = BinaryView(m_old.longs);
            m_pairs = BinaryView(m_old.pairs);
            return;
        }
        const qint64 longsAt = information::shortCount + 2 + 2 * document.u16(information::shortCount);
        m_longs = document.part(longsAt + 2, 4 * document.u16(longsAt));
        const qint64 pairsAt = longsAt + 2 + m_longs.size();
        m_pairs = document.part(pairsAt + 2, 8 * document.u16(pairsAt));
    }

    /// Word 6.0's or Word 95's.
    bool isOld() const { return m_isOld; }

    qint64 length(Story story) const
    {
        const qint64 at = 4 * (3 + story);
        if (m_mainStoryAlone && story != mainStory)
            return 0;
        return at + 4 <= m_longs.size() ? m_longs.u32(at) : 0;
    }

    /// Where the other stories cannot be read, the main story is read without them.
    void leaveOutOtherStories() { m_mainStoryAlone = true; }

    qint64 offset(Structure structure) const { return pair(structure).first; }

    /// Empty when the document has none.
    BinaryView structure(BinaryView table, Structure structure) const
    {
        const auto [offset, length] = pair(structure);
        return length == 0 ? BinaryView(QByteArrayView()) : table.part(offset, length);
    }

private:
    std::pair<qint64, qint64> pair(Structure structure) const
    {
        const qint64 at = 8 * structure;
        if (at + 8 > m_pairs.size())
            return {0, 0};
        return {m_pairs.u32(at), m_pairs.u32(at + 4)};
    }

    bool m_isOld;
    OldDoc::Block m_old;
    BinaryView m_longs{QByteArrayView()};
    BinaryView m_pairs{QByteArrayView()};
    bool m_mainStoryAlone = false;
};

qint64 operandSize(qint64 code, BinaryView properties, qint64 at)
{
    switch (code >> 13) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 4:
    case 5:
        return 2;
    case 3:
        return 4;
    case 7:
        return 3;
    default:
        if (code == property::tableDefinition)
            return at + 2 <= properties.size() ? properties.u16(at) + 1 : -1;
        if (at >= properties.size())
            return -1;
        // A list of tab changes this long has a form of its own, which no property read here follows.
        return code == property::tabChanges && properties.u8(at) == 255 ? -1 : 1 + properties.u8(at);
    }
}

using OperandSize = qint64 (*)(qint64 code, BinaryView properties, qint64 at);

/// How a version of the format writes what the reader takes from its properties: Word 97's codes take two bytes, and
/// give the size of their operand; those of Word 6.0 and 95 take one. A code that the version does not have is -1.
struct Dialect {
    bool isOld;
    qint64 codeSize;
    OperandSize operandSize;
    qint64 binEntrySize;     // Of the bin tables' page numbers.
    qint64 paragraphBoxSize; // Of each paragraph's place in a page of paragraph runs.
    qint64 nameUnit;         // Bytes of each character of a style's name.
    qint64 deleted, hidden, font, otherFont, symbol, characterStyle, language, list, listLevel, dropCap;
};

constexpr Dialect word97{false, 2, operandSize, 4, 13, 2, property::deleted, property::hidden, property::font,
    property::otherFont, property::symbol, property::characterStyle, -1, property::list, property::listLevel,
    property::dropCap};
constexpr Dialect word6{true, 1, OldDoc::operandSize, 2, 7, 1, OldDoc::property::deleted, OldDoc::property::hidden,
    OldDoc::property::font, -1, -1, OldDoc::property::characterStyle, OldDoc::property::language, -1, -1, -1};

/// Calls visit(code, operand) for each property of a list; one cut short ends it.
template <typename Visit> void forEachProperty(BinaryView properties, Visit visit, const Dialect &dialect = word97)
{
    for (qint64 at = 0; at + dialect.codeSize <= properties.size();) {
        const qint64 code = dialect.codeSize == 2 ? properties.u16(at) : properties.u8(at);
        at += dialect.codeSize;
        const qint64 size = dialect.operandSize(code, properties, at);
        if (size < 0 || size > properties.size() - at)
            return;
        visit(code, properties.part(at, size));
        at += size;
    }
}

/// Calls visit(page, runCount, run, start, end) for each run of the pages that a bin table lists. Runs are given in
/// byte offsets of the WordDocument stream. A page outside the stream, or a run whose properties are damaged, costs
/// only itself: the visit of such a run throws before it keeps anything.
template <typename Visit> void forEachRun(BinaryView document, BinaryView bins, Visit visit, const Dialect &dialect)
{
    const Plc table(bins, dialect.binEntrySize);
    // Each page is listed once, so a table longer than the pages is damaged.
    DamagedDocument::unless(table.count() <= document.size() / pageSize);
    for (qint64 bin = 0; bin < table.count(); ++bin) {
        const BinaryView entry = table.data(bin);
        const qint64 pageAt = (dialect.binEntrySize == 4 ? entry.u32(0) & pageNumberMask : entry.u16(0)) * pageSize;
        if (pageAt > document.size() - pageSize)
            continue;
        const BinaryView page = document.part(pageAt, pageSize);
        const qint64 runs = page.u8(pageSize - 1);
        for (qint64 run = 0; run < runs; ++run) {
            try {
                visit(page, runs, run, page.u32(4 * run), page.u32(4 * (run + 1)));
            } catch (const DamagedDocument &) {
            }
        }
    }
}

/// Reads a structure that the body can be read without, such as the notes or the styles: one that is damaged costs
/// only itself.
template <typename Read> void sparingTheBody(Read read)
{
    try {
        read();
    } catch (const DamagedDocument &) {
    }
}

/// Where a paragraph stands in a list: the list's override and the level, as given.
struct ListPlace {
    std::optional<qint64> list;
    std::optional<qint64> level;

    void read(BinaryView properties, const Dialect &dialect = word97)
    {
        forEachProperty(
            properties,
            [&](qint64 code, BinaryView operand) {
                if (code == dialect.list)
                    list = operand.u16(0);
                else if (code == dialect.listLevel)
                    level = operand.u8(0);
            },
            dialect);
    }

    void inherit(const ListPlace &from)
    {
        list = list ? list : from.list;
        level = level ? level : from.level;
    }
};

struct ParagraphRun {
    qint64 start;
    qint64 end;
    qint64 style;
    ListPlace place;
    bool dropCap = false; // Holds the first letter of the paragraph that follows.
    OldDoc::ParagraphNumber oldNumber;
};

struct ListDefinition {
    qint64 id;
    std::vector<ListLevel> levels;
};

struct ListOverride {
    qint64 listId = 0;
    ListCounters::Starts startAt;
    std::array<std::optional<ListLevel>, levelCount> levels;
};

QString utf16Text(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index)
        text[index] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * index));
    return text;
}

/// Characters set in a symbol font, or inserted from one as a placeholder whose properties name the font and the
/// code; in byte offsets of the WordDocument stream.
struct SymbolRun {
    qint64 start;
    qint64 end;
    QString font;
    std::optional<char16_t> code;
};

/// The names of the fonts that character properties give by their index.
QStringList fontNames(BinaryView fonts)
{
    QStringList names;
    if (fonts.size() < 4 || fonts.u16(0) == 0xFFFF)
        return names;
    constexpr qint64 nameOffset = 39;
    const qint64 count = fonts.u16(0);
    for (qint64 index = 0, at = 4; index < count && at < fonts.size(); ++index) {
        const BinaryView font = fonts.part(at + 1, fonts.u8(at));
        at += 1 + font.size();
        QString name =
            font.size() > nameOffset ? utf16Text(font.bytes(nameOffset, (font.size() - nameOffset) & ~1)) : QString();
        names << name.left(name.indexOf(QChar(0)));
    }
    return names;
}

/// Whether character properties hide their text, as a style sets it: none when they say nothing of it. A style that
/// reverses the one it is based on hides.
std::optional<bool> styleHides(BinaryView properties, const Dialect &dialect = word97)
{
    std::optional<bool> hides;
    forEachProperty(
        properties,
        [&](qint64 code, BinaryView operand) {
            if (code == dialect.hidden && operand.u8(0) != asStyle)
                hides = operand.u8(0) != toggleOff;
        },
        dialect);
    return hides;
}

/// The index of the font that character properties set; -1 when they set none.
qint64 fontIndexOf(BinaryView properties, const Dialect &dialect)
{
    qint64 index = -1;
    forEachProperty(
        properties,
        [&](qint64 code, BinaryView operand) {
            if (code == dialect.font || (code == dialect.otherFont && index < 0))
                index = operand.u16(0);
        },
        dialect);
    return index;
}

/// The font that character properties set, by its name; empty when they set none.
QString fontOf(BinaryView properties, const QStringList &fonts, const Dialect &dialect = word97)
{
    const qint64 index = fontIndexOf(properties, dialect);
    return index >= 0 && index < fonts.size() ? fonts[index] : QString();
}

/// Reads one level of a list, at `at` in the table stream, and moves past it.
ListLevel readLevel(BinaryView table, qint64 &at, const QStringList &fonts)
{
    const BinaryView fixed = table.part(at, levelFixedSize);
    ListLevel level;
    level.start = qint32(fixed.u32(0));
    level.format = listNumberFormatName(int(fixed.u8(4)));
    level.legal = fixed.u8(5) & 0x04;
    if (fixed.u8(5) & 0x08)
        level.restartLimit = fixed.u8(26);
    // A tab only reaches the paragraph's indent, which plain text does not have.
    constexpr qint64 followedByNothing = 2;
    level.suffix = fixed.u8(15) == followedByNothing ? QString() : u" "_s;
    // The paragraph's properties, then those of the number's characters.
    const BinaryView characterProperties = table.part(at + levelFixedSize + fixed.u8(25), fixed.u8(24));
    at += levelFixedSize + fixed.u8(24) + fixed.u8(25);
    const qint64 length = table.u16(at);
    // The places in the text of the levels' numbers, from 1, as far as the level shows any.
    std::array<qint64, levelCount> placeholders{};
    for (qint64 index = 0; index < levelCount; ++index)
        placeholders[index] = fixed.u8(6 + index);
    const QString text = utf16Text(table.bytes(at + 2, 2 * std::min(length, ListLevel::longestText)));
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool isNumber = std::ranges::find(placeholders, index + 1) != placeholders.end();
        if (text[index].unicode() >= levelCount || (isNumber && text[index].unicode() < levelCount))
            level.text += text[index];
    }
    at += 2 + 2 * length;
    // A bullet drawn from a symbol font is the character that the font draws.
    if (level.format == u"bullet")
        level.text = symbolText(fontOf(characterProperties, fonts), level.text);
    return level;
}

/// The numbers of list paragraphs, counted in the order in which they are asked for.
class ListNumbering {
public:
    /// Lists and overrides that are damaged cost only themselves and those after them, which cannot be found.
    ListNumbering(BinaryView table, const InformationBlock &block, const QStringList &fonts)
    {
        sparingTheBody([&] { readDefinitions(table, block, fonts); });
        sparingTheBody([&] { readOverrides(table, block, fonts); });
    }

    void readDefinitions(BinaryView table, const InformationBlock &block, const QStringList &fonts)
    {
        const BinaryView definitions = block.structure(table, listDefinitions);
        if (definitions.size() >= 2) {
            const qint64 count = definitions.u16(0);
            qint64 levelsAt = block.offset(listDefinitions) + 2 + count * listDefinitionSize;
            for (qint64 index = 0; index < count; ++index) {
                const BinaryView definition = definitions.part(2 + index * listDefinitionSize, listDefinitionSize);
                ListDefinition list{definition.u32(0), {}};
                const bool simple = definition.u8(26) & 0x01;
                for (qint64 level = 0; level < (simple ? 1 : levelCount); ++level)
                    list.levels.push_back(readLevel(table, levelsAt, fonts));
                m_listIndices.insert(list.id, qint64(m_lists.size()));
                m_lists.push_back(std::move(list));
            }
        }
    }

    void readOverrides(BinaryView table, const InformationBlock &block, const QStringList &fonts)
    {
        const BinaryView overrides = block.structure(table, listOverrides);
        if (overrides.size() >= 4) {
            // A count larger than the table holds is taken for what it holds.
            const qint64 count = std::min(overrides.u32(0), (overrides.size() - 4) / listOverrideSize);
            qint64 dataAt = block.offset(listOverrides) + 4 + count * listOverrideSize;
            for (qint64 index = 0; index < count; ++index) {
                const BinaryView fixed = overrides.part(4 + index * listOverrideSize, listOverrideSize);
                ListOverride listOverride;
                listOverride.listId = fixed.u32(0);
                const qint64 levels = fixed.u8(12);
                dataAt += 4;
                for (qint64 level = 0; level < levels; ++level) {
                    const BinaryView levelOverride = table.part(dataAt, levelOverrideSize);
                    dataAt += levelOverrideSize;
                    const qint64 flags = levelOverride.u32(4);
                    const qint64 number = flags & 0x0F;
                    DamagedDocument::unless(number < levelCount);
                    if (flags & 0x10)
                        listOverride.startAt[number] = qint32(levelOverride.u32(0));
                    if (flags & 0x20)
                        listOverride.levels[number] = readLevel(table, dataAt, fonts);
                }
                m_overrides.push_back(std::move(listOverride));
            }
        }
    }

    /// The number of the next paragraph at this place, with what follows it; empty for one in no list.
    QString next(const ListPlace &place)
    {
        const qint64 overrideIndex = place.list.value_or(0) - 1;
        if (overrideIndex < 0 || overrideIndex >= qint64(m_overrides.size()))
            return {};
        const ListOverride &listOverride = m_overrides[overrideIndex];
        const auto listIndex = m_listIndices.find(listOverride.listId);
        if (listIndex == m_listIndices.end())
            return {};
        const ListDefinition &found = m_lists[*listIndex];
        if (found.levels.empty())
            return {};
        // A list of one level has it for all.
        ListCounters::Levels levels;
        for (qint64 level = 0; level < levelCount; ++level) {
            const auto &replaced = listOverride.levels[level];
            levels[level] = replaced ? &*replaced : &found.levels[std::min<qint64>(level, found.levels.size() - 1)];
        }
        const qint64 shownLevel = std::clamp<qint64>(place.level.value_or(0), 0, qint64(found.levels.size()) - 1);
        return m_counters.next(found.id, overrideIndex, levels, listOverride.startAt, int(shownLevel));
    }

private:
    std::vector<ListDefinition> m_lists;
    QHash<qint64, qint64> m_listIndices;
    std::vector<ListOverride> m_overrides;
    ListCounters m_counters;
};

/// What the reader takes from each style, by its index, with what it inherits from the styles it is based on: a
/// paragraph style's list place, and the font that a style sets for characters and whether it hides them, if it
/// says.
struct StyleSheet {
    std::vector<ListPlace> places;
    std::vector<QString> fonts;
    std::vector<std::optional<bool>> hidden;

    bool hides(qint64 style) const
    {
        return style >= 0 && style < qint64(hidden.size()) && hidden[style].value_or(false);
    }
};

StyleSheet readStyleSheet(
    BinaryView table, const InformationBlock &block, const QStringList &fonts, const Dialect &dialect)
{
    const BinaryView sheet = block.structure(table, styleSheet);
    if (sheet.size() < 2)
        return {};
    const qint64 headerSize = sheet.u16(0);
    const BinaryView header = sheet.part(2, headerSize);
    const qint64 count = header.u16(0);
    const qint64 baseSize = header.u16(2);

    std::vector<qint64> bases;
    StyleSheet own;
    qint64 at = 2 + headerSize;
    for (qint64 index = 0; index < count && at + 2 <= sheet.size(); ++index) {
        // A style that runs past the end of the sheet ends it, as those after it cannot be found.
        if (sheet.u16(at) > sheet.size() - at - 2)
            break;
        const BinaryView style = sheet.part(at + 2, sheet.u16(at));
        at += 2 + style.size();
        ListPlace place;
        QString font;
        std::optional<bool> hides;
        qint64 base = noStyle;
        constexpr qint64 paragraphStyle = 1, characterStyle = 2;
        const qint64 kind = style.size() >= 4 ? style.u16(2) & 0x0F : 0;
        // A style whose own parts are damaged has nothing of its own.
        if (kind == paragraphStyle || kind == characterStyle)
            try {
                base = style.u16(2) >> 4;
                // The name, then the properties: a paragraph style's for the paragraph (its style and then the list of
                // them) and then those for its characters; a character style's for its characters alone. The old
                // versions count the name in a byte, and write a byte for each of its characters.
                const qint64 nameLength = dialect.nameUnit == 2 ? style.u16(baseSize) : style.u8(baseSize);
                qint64 upxAt = baseSize + dialect.nameUnit * (nameLength + 2);
                upxAt += upxAt % 2;
                BinaryView properties = style.part(upxAt + 2, style.u16(upxAt));
                if (kind == paragraphStyle) {
                    if (properties.size() >= 2)
                        place.read(properties.part(2, properties.size() - 2), dialect);
                    upxAt += 2 + properties.size();
                    upxAt += upxAt % 2;
                    // A style of an older version may end before its character properties.
                    properties = upxAt + 2 <= style.size() ? style.part(upxAt + 2, style.u16(upxAt))
                                                           : BinaryView(QByteArrayView());
                }
                font = fontOf(properties, fonts, dialect);
                hides = styleHides(properties, dialect);
            } catch (const DamagedDocument &) {
                place = {};
                font.clear();
                hides.reset();
                base = noStyle;
            }
        bases.push_back(base);
        own.places.push_back(place);
        own.fonts.push_back(font);
        own.hidden.push_back(hides);
    }

    StyleSheet inherited = own;
    for (qint64 index = 0; index < qint64(bases.size()); ++index) {
        qint64 ancestor = bases[index];
        for (qint64 step = 0; step < mostStyleAncestors && ancestor < qint64(bases.size()); ++step) {
            inherited.places[index].inherit(own.places[ancestor]);
            if (inherited.fonts[index].isEmpty())
                inherited.fonts[index] = own.fonts[ancestor];
            if (!inherited.hidden[index])
                inherited.hidden[index] = own.hidden[ancestor];
            ancestor = bases[ancestor];
        }
    }
    return inherited;
}

/// The piece table follows any number of formatting records.
BinaryView pieceTable(BinaryView layout)
{
    qint64 position = 0;
    while (layout.u8(position) == formattingTag)
        position += 3 + layout.u16(position + 1);
    DamagedDocument::unless(layout.u8(position) == pieceTableTag);
    return layout.part(position + 5, layout.u32(position + 1));
}

struct Piece {
    qint64 position;
    qint64 end;
    qint64 offset; // In the WordDocument stream.
    qint64 width;  // Bytes for each character.

    qint64 offsetEnd() const { return offset + (end - position) * width; }
};

QString pieceText(BinaryView document, const Piece &piece)
{
    const qint64 length = piece.end - piece.position;
    const QByteArrayView bytes = document.bytes(piece.offset, length * piece.width);
    if (piece.width == 2)
        return utf16Text(bytes);
    // Each byte must stay one character, so that positions keep their meaning.
    const QString decoded = decodeCodePage(bytes, westernCodePage);
    return decoded.size() == length ? decoded : QString(QLatin1StringView(bytes));
}

void appendVisible(QString &text, QChar character)
{
    switch (character.unicode()) {
    case cellEnd:
    case lineBreak:
    case pageBreak:
    case paragraphEnd:
    case columnBreak:
        text += u'\n';
        break;
    case hardHyphen:
        text += u'-';
        break;
    default:
        if (character >= u' ' || character == u'\t')
            text += character;
    }
}

/// A binary Word document's characters and what the reader needs of their properties.
class WordDocument {
public:
    WordDocument(QByteArrayView bytes, qsizetype mostCharacters)
        : m_mostCharacters(mostCharacters),
          m_file(bytes),
          m_documentStream(m_file.stream(u"WordDocument")),
          m_document(m_documentStream),
          m_block(readBlock()),
          m_dialect(m_block.isOld() ? word6 : word97)
    {
        // Only the body's own text is needed: whatever else is damaged costs only itself. The old versions keep their
        // tables in the WordDocument stream, and decode their text by the fonts that its runs and styles give.
        m_tableStream = m_block.isOld()
            ? m_documentStream
            : m_file.stream(m_document.u16(information::flags) & secondTableFlag ? u"1Table" : u"0Table");
        const QStringList fonts = readFontNames();
        sparingTheBody([&] { m_styles = readStyleSheet(table(), m_block, fonts, m_dialect); });
        sparingTheBody([&] { readParagraphs(fonts); });
        if (m_block.isOld())
            sparingTheBody([&] { readCodePages(fonts); });
        readCharacters();
        sparingTheBody([this] { readDeletions(); });
        sparingTheBody([&] { readSymbols(fonts); });
        sparingTheBody([&] { readHiddenRuns(); });
        m_numbering.emplace(table(), m_block, fonts);
        for (qint64 story = 0; story < storyCount; ++story) {
            m_storyStart[story] = story == 0 ? 0 : m_storyStart[story - 1] + m_block.length(Story(story - 1));
        }
        readNotes();
        readTextBoxes();
    }

    QString text()
    {
        // The body first, so that its lists are counted before those of other stories.
        QString body = visibleText(0, m_block.length(mainStory), true);
        // Those of boxes whose shape is not found.
        TextBudget bodyBudget(m_mostCharacters);
        for (qint64 box = 0; box < qint64(m_boxes.size()) && !bodyBudget.isSpent(body); ++box) {
            QStringList unplaced;
            placeBox(unplaced, box);
            body += unplaced.join(QString());
        }

        // Headers and footers together, and the notes, each have what is asked of the whole text.
        QStringList headers, footers;
        QSet<QString> seen;
        TextBudget sideBudget(m_mostCharacters);
        QString sides;
        const auto keep = [&](QStringList &shelf, const QString &content) {
            if (!content.isEmpty() && !seen.contains(content)) {
                seen.insert(content);
                shelf << content;
                sides += content + u'\n';
            }
        };
        const Plc stories = storiesOf(headerStories, 0);
        const std::vector<SideStory> kinds = sideStories(stories.count());
        for (qint64 story = 0; story < qint64(kinds.size()) && !sideBudget.isSpent(sides); ++story) {
            if (kinds[story] == noteSeparator)
                continue;
            const QString content =
                storyText(headerStory, stories.position(story), stories.position(story + 1)).trimmed();
            keep(kinds[story] == footer ? footers : headers, content);
        }
        // Boxes in headers and footers, which no body paragraph holds.
        const Plc boxes = storiesOf(headerTextBoxStories, textBoxDataSize);
        for (qint64 box = 0; box < boxes.count() && !sideBudget.isSpent(sides); ++box)
            keep(headers, storyText(headerTextBoxStory, boxes.position(box), boxes.position(box + 1)).trimmed());

        QStringList notes;
        TextBudget notesBudget(m_mostCharacters);
        QString noteText;
        for (const auto &[mark, start, end] : m_notes) {
            if (notesBudget.isSpent(noteText))
                break;
            // The note's own copy of its mark is a reference character too, which shows nothing there.
            const QString content = visibleText(start, end, false).trimmed();
            if (mark.isEmpty() && content.isEmpty())
                continue;
            notes << (mark.isEmpty() ? content : mark + u' ' + content);
            noteText += notes.last() + u'\n';
        }

        QStringList parts;
        if (!headers.isEmpty())
            parts << headers.join(u'\n');
        parts << body.trimmed();
        if (!notes.isEmpty())
            parts << notes.join(u'\n');
        if (!footers.isEmpty())
            parts << footers.join(u'\n');
        parts.removeAll(QString());
        return parts.join(u"\n\n");
    }

private:
    BinaryView table() const { return BinaryView(m_tableStream); }
    BinaryView structure(Structure which) const { return m_block.structure(table(), which); }

    /// Positions and their data; none where the table lies outside its stream.
    Plc tableOf(Structure which, qint64 dataSize) const
    {
        try {
            return Plc(structure(which), dataSize);
        } catch (const DamagedDocument &) {
            return Plc(BinaryView(QByteArrayView()), dataSize);
        }
    }

    /// The same for stories, which follow one another: none where they do not.
    Plc storiesOf(Structure which, qint64 dataSize) const
    {
        try {
            return tableOf(which, dataSize).inOrder();
        } catch (const DamagedDocument &) {
            return Plc(BinaryView(QByteArrayView()), dataSize);
        }
    }

    InformationBlock readBlock() const
    {
        const qint64 identifier = m_document.u16(information::identifier);
        const qint64 version = m_document.u16(information::version);
        DamagedDocument::unless(
            identifier == word97Identifier || (identifier == OldDoc::identifier && version < OldDoc::newVersion));
        if (version < OldDoc::firstVersion)
            throw RefusedDocument(RefusedDocument::Kind::olderWord);
        if (m_document.u16(information::flags) & encryptedFlag)
            throw RefusedDocument(RefusedDocument::Kind::passwordProtected);
        return InformationBlock(m_document);
    }

    enum SideStory { noteSeparator, header, footer };

    /// What each story of the headers and footers is. Word 97 keeps six separators of notes, and then six stories for
    /// each section, empty where it has none; the old versions keep only those that the document's and each section's
    /// properties say there are, in the same order.
    std::vector<SideStory> sideStories(qint64 count) const
    {
        std::vector<SideStory> kinds;
        const auto addSection = [&](qint64 present) {
            for (qint64 story = 0; story < storiesPerSection; ++story) {
                if (present & (1 << story))
                    kinds.push_back(isFooterStory[story] ? footer : header);
            }
        };
        if (!m_block.isOld()) {
            kinds.assign(std::min(count, noteSeparatorStories), noteSeparator);
            while (qint64(kinds.size()) < count)
                addSection(0x3F);
        } else {
            const BinaryView properties = structure(documentProperties);
            const qint64 separators = properties.size() >= 2 ? properties.u8(1) & 0x3F : 0;
            kinds.assign(std::popcount(quint8(separators)), noteSeparator);
            // Damaged sections cost only their headers and footers, and those after them.
            sparingTheBody([&] {
                const Plc sectionTable(structure(sections), sectionDescriptorSize);
                for (qint64 section = 0; section < sectionTable.count(); ++section)
                    addSection(sectionStories(sectionTable.data(section).u32(2)));
            });
        }
        kinds.resize(std::min<qint64>(qint64(kinds.size()), count));
        return kinds;
    }

    /// Which of its headers and footers a section of an old version has, from its properties.
    qint64 sectionStories(qint64 propertiesAt) const
    {
        constexpr qint64 noProperties = 0xFFFF'FFFF;
        if (propertiesAt == noProperties)
            return 0;
        qint64 present = 0;
        forEachProperty(
            m_document.part(propertiesAt + 2, m_document.u16(propertiesAt)),
            [&](qint64 code, BinaryView operand) {
                if (code == OldDoc::property::sectionStories)
                    present = operand.u8(0);
            },
            m_dialect);
        return present;
    }

    /// The characters of every story, in the order of their positions.
    void readCharacters()
    {
        const auto wantedCharacters = [this] {
            qint64 wanted = 0;
            for (qint64 story = 0; story < storyCount; ++story)
                wanted += m_block.length(Story(story));
            return wanted + (wanted > m_block.length(mainStory) ? 1 : 0);
        };
        // No character takes less than a byte of the stream, so stories longer than it are damaged.
        DamagedDocument::unless(m_block.length(mainStory) <= m_document.size());
        if (wantedCharacters() > m_document.size())
            m_block.leaveOutOtherStories();
        const qint64 wanted = wantedCharacters();

        const auto add = [&](Piece piece) {
            try {
                DamagedDocument::unless(piece.position == m_characters.size() && piece.end >= piece.position);
                piece.end = std::min(piece.end, wanted);
                m_characters += m_block.isOld() ? oldPieceText(piece) : pieceText(m_document, piece);
            } catch (const DamagedDocument &) {
                // Pieces past the body's end hold only the other stories.
                if (m_characters.size() < m_block.length(mainStory))
                    throw;
                m_block.leaveOutOtherStories();
                return false;
            }
            m_pieces.push_back(piece);
            return true;
        };
        // An old version's file that was not saved quickly has its text in one run, from the first character's
        // offset.
        const BinaryView layout = structure(pieceTableAndFormatting);
        if (m_block.isOld() && layout.size() == 0)
            add({0, wanted, m_document.u32(information::firstCharacter), 1});
        const Plc pieces(layout.size() == 0 && m_block.isOld() ? layout : pieceTable(layout), pieceSize);
        for (qint64 index = 0; index < pieces.count() && m_characters.size() < wanted; ++index) {
            const qint64 location = pieces.data(index).u32(2);
            // The old versions write single bytes only, at offsets as they are.
            const bool singleByte = m_block.isOld() || (location & singleBytePieceFlag);
            if (!add({pieces.position(index), pieces.position(index + 1),
                    m_block.isOld() || !singleByte ? location : (location & ~singleBytePieceFlag) / 2,
                    singleByte ? 1 : 2}))
                break;
        }
        m_deleted.assign(m_characters.size(), false);
    }

    /// An old version counts characters in bytes, of the code page that each run's font or language gives.
    QString oldPieceText(const Piece &piece) const
    {
        const qint64 end = piece.offsetEnd();
        QString text;
        for (qint64 at = piece.offset; at < end;) {
            const auto next = std::ranges::upper_bound(m_codePages, at, {}, &CodePageRun::start);
            const bool inRun = next != m_codePages.begin() && at < std::prev(next)->end;
            const qint64 to = std::min(end,
                inRun                           ? std::prev(next)->end
                    : next == m_codePages.end() ? end
                                                : next->start);
            text += decodeCodePageByByte(m_document.bytes(at, to - at), inRun ? std::prev(next)->codePage : m_codePage);
            at = to;
        }
        return text;
    }

    /// The runs of an old version's text whose font or language gives another code page than the document's
    /// language, in byte offsets. The font of a run is its own, or its character style's, or else its paragraph
    /// style's; a font of the Western character set, or of none, leaves the code page to the run's language.
    void readCodePages(const QStringList &fonts)
    {
        constexpr qint64 macintoshCharacters = 256;
        m_codePage = m_document.u16(information::characterSet) == macintoshCharacters
            ? macintoshCodePage
            : OldDoc::codePageOfLanguage(m_document.u16(information::language));
        QHash<QString, int> codePageOfFont;
        for (qint64 index = 0; index < qint64(m_fontCodePages.size()); ++index) {
            // A symbol font's codes stay as they are, for SymbolFonts to read.
            const int codePage = isSymbolFont(fonts[index]) ? latin1CodePage : m_fontCodePages[size_t(index)];
            if (codePage != 0 && !codePageOfFont.contains(fonts[index]))
                codePageOfFont.insert(fonts[index], codePage);
        }
        const auto styleFont = [&](qint64 style) {
            return style >= 0 && style < qint64(m_styles.fonts.size()) ? m_styles.fonts[size_t(style)] : QString();
        };

        struct Run {
            qint64 start;
            qint64 end;
            bool hasFont;
            int fontCodePage;
            int languageCodePage;
        };
        std::vector<Run> runs;
        std::vector<qint64> bounds;
        forEachCharacterRun([&](qint64 start, qint64 end, BinaryView properties) {
            QString font = fontOf(properties, fonts, m_dialect);
            int language = 0;
            qint64 style = -1;
            forEachProperty(
                properties,
                [&](qint64 code, BinaryView operand) {
                    if (code == m_dialect.language)
                        language = OldDoc::codePageOfLanguage(operand.u16(0));
                    else if (code == m_dialect.characterStyle)
                        style = operand.u16(0);
                },
                m_dialect);
            if (font.isEmpty())
                font = styleFont(style);
            runs.push_back({start, end, !font.isEmpty(), codePageOfFont.value(font), language});
            bounds.insert(bounds.end(), {start, end});
        });
        std::ranges::sort(runs, {}, &Run::start);
        for (const ParagraphRun &paragraph : m_paragraphs)
            bounds.insert(bounds.end(), {paragraph.start, paragraph.end});
        std::ranges::sort(bounds);
        bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

        for (qint64 index = 0; index + 1 < qint64(bounds.size()); ++index) {
            const qint64 start = bounds[index];
            const auto next = std::ranges::upper_bound(runs, start, {}, &Run::start);
            const Run *run = next != runs.begin() && start < std::prev(next)->end ? &*std::prev(next) : nullptr;
            int codePage = 0;
            if (run && run->hasFont) {
                codePage = run->fontCodePage;
            } else {
                const auto paragraph = std::ranges::upper_bound(m_paragraphs, start, {}, &ParagraphRun::start);
                if (paragraph != m_paragraphs.begin() && start < std::prev(paragraph)->end)
                    codePage = codePageOfFont.value(styleFont(std::prev(paragraph)->style));
            }
            if (codePage == 0 && run)
                codePage = run->languageCodePage;
            if (codePage == 0 || codePage == m_codePage)
                continue;
            if (!m_codePages.empty() && m_codePages.back().end == start && m_codePages.back().codePage == codePage)
                m_codePages.back().end = bounds[index + 1];
            else
                m_codePages.push_back({start, bounds[index + 1], codePage});
        }
    }

    /// Calls visit(start, end, properties) for each run of characters that has properties of its own, in byte offsets
    /// of the WordDocument stream.
    template <typename Visit> void forEachCharacterRun(Visit visit) const
    {
        forEachRun(
            m_document, structure(characterPages),
            [&](BinaryView page, qint64 runs, qint64 run, qint64 start, qint64 end) {
                const qint64 at = 2 * page.u8(4 * (runs + 1) + run);
                if (at != 0 && end > start)
                    visit(start, end, page.part(at + 1, page.u8(at)));
            },
            m_dialect);
    }

    /// Tracked deletions are marked in the characters' properties, which are kept by byte offset.
    void readDeletions()
    {
        std::vector<std::pair<qint64, qint64>> deleted;
        forEachCharacterRun([&](qint64 start, qint64 end, BinaryView properties) {
            bool isDeleted = false;
            forEachProperty(
                properties,
                [&](qint64 code, BinaryView operand) {
                    // 0x80 is the style's value, which is never a deletion, and 0x81 its opposite.
                    if (code == m_dialect.deleted)
                        isDeleted = operand.u8(0) == 1 || operand.u8(0) == 0x81;
                },
                m_dialect);
            if (isDeleted)
                deleted.emplace_back(start, end);
        });
        std::ranges::sort(deleted);
        // Runs of damaged pages may overlap, and each character is to be marked once.
        std::vector<std::pair<qint64, qint64>> merged;
        for (const auto &range : deleted) {
            if (!merged.empty() && range.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, range.second);
            else
                merged.push_back(range);
        }
        deleted = std::move(merged);

        for (const Piece &piece : m_pieces) {
            auto range = std::ranges::lower_bound(deleted, piece.offset, {}, [](const auto &r) { return r.second; });
            for (; range != deleted.end() && range->first < piece.offsetEnd(); ++range) {
                const qint64 from = (std::max(range->first, piece.offset) - piece.offset) / piece.width;
                const qint64 to =
                    (std::min(range->second, piece.offsetEnd()) - piece.offset + piece.width - 1) / piece.width;
                std::fill(m_deleted.begin() + piece.position + from, m_deleted.begin() + piece.position + to, true);
            }
        }
    }

    void readParagraphs(const QStringList &fonts)
    {
        std::vector<ParagraphRun> paragraphs;
        forEachRun(
            m_document, structure(paragraphPages),
            [&](BinaryView page, qint64 runs, qint64 run, qint64 start, qint64 end) {
                const qint64 at = 2 * page.u8(4 * (runs + 1) + m_dialect.paragraphBoxSize * run);
                if (at == 0)
                    return;
                // The old versions count the words that follow; Word 97 counts them with the count's own byte, or
                // in a second byte after a count of 0.
                const qint64 size = page.u8(at);
                const BinaryView properties = m_dialect.isOld ? page.part(at + 1, 2 * size)
                    : size == 0                               ? page.part(at + 2, 2 * page.u8(at + 1))
                                                              : page.part(at + 1, 2 * size - 1);
                ParagraphRun paragraph{start, end, properties.u16(0), {}};
                const BinaryView own = properties.part(2, properties.size() - 2);
                paragraph.place.read(own, m_dialect);
                forEachProperty(
                    own,
                    [&](qint64 code, BinaryView operand) {
                        // The drop's kind is in the low three bits, and none is 0.
                        if (code == m_dialect.dropCap)
                            paragraph.dropCap = (operand.u16(0) & 0x07) != 0;
                        else if (m_dialect.isOld && code == OldDoc::property::numberLevel)
                            paragraph.oldNumber.level = operand.u8(0);
                        else if (m_dialect.isOld && code == OldDoc::property::numberDescription)
                            paragraph.oldNumber.describe(operand, fonts);
                    },
                    m_dialect);
                paragraphs.push_back(paragraph);
            },
            m_dialect);
        std::ranges::sort(paragraphs, {}, &ParagraphRun::start);
        m_paragraphs = std::move(paragraphs);
    }

    /// A damaged font table costs only the symbols.
    QStringList readFontNames()
    {
        try {
            if (!m_block.isOld())
                return fontNames(structure(fontTable));
            QStringList names;
            for (const OldDoc::Font &font : OldDoc::fonts(structure(fontTable))) {
                names << font.name;
                m_fontCodePages.push_back(font.codePage);
            }
            return names;
        } catch (const DamagedDocument &) {
            return {};
        }
    }

    /// The runs of characters whose own properties or character style set a font, and those inserted from a symbol
    /// font.
    void readSymbols(const QStringList &fonts)
    {
        m_stylesSetSymbolFonts = std::ranges::any_of(m_styles.fonts, isSymbolFont);
        std::vector<SymbolRun> found;
        forEachCharacterRun([&](qint64 start, qint64 end, BinaryView properties) {
            SymbolRun symbols{start, end, fontOf(properties, fonts, m_dialect), std::nullopt};
            QString styleFont;
            forEachProperty(
                properties,
                [&](qint64 code, BinaryView operand) {
                    if (code == m_dialect.symbol) {
                        symbols.font = operand.u16(0) < fonts.size() ? fonts[operand.u16(0)] : QString();
                        symbols.code = char16_t(operand.u16(2));
                    } else if (code == m_dialect.characterStyle && operand.u16(0) < qint64(m_styles.fonts.size())) {
                        styleFont = m_styles.fonts[size_t(operand.u16(0))];
                    }
                },
                m_dialect);
            // The run's own font comes before its style's.
            if (symbols.font.isEmpty())
                symbols.font = styleFont;
            // A run in a font of its own keeps its paragraph style's symbol font from it.
            if (symbols.code || isSymbolFont(symbols.font) || (m_stylesSetSymbolFonts && !symbols.font.isEmpty()))
                found.push_back(symbols);
        });
        std::ranges::sort(found, {}, &SymbolRun::start);
        m_symbols = std::move(found);
    }

    /// The runs whose own properties say whether their characters are hidden, or whose character style says it.
    void readHiddenRuns()
    {
        forEachCharacterRun([&](qint64 start, qint64 end, BinaryView properties) {
            HiddenRun hidden{start, end, std::nullopt, -1};
            forEachProperty(
                properties,
                [&](qint64 code, BinaryView operand) {
                    if (code == m_dialect.hidden)
                        hidden.toggle = operand.u8(0);
                    else if (code == m_dialect.characterStyle)
                        hidden.style = operand.u16(0);
                },
                m_dialect);
            if (hidden.toggle
                || (hidden.style >= 0 && hidden.style < qint64(m_styles.hidden.size())
                    && m_styles.hidden[size_t(hidden.style)]))
                m_hiddenRuns.push_back(hidden);
        });
        std::ranges::sort(m_hiddenRuns, {}, &HiddenRun::start);
        m_mayHide = !m_hiddenRuns.empty()
            || std::ranges::any_of(m_styles.hidden, [](std::optional<bool> hides) { return hides.value_or(false); });
    }

    /// Whether the character at this position is hidden: as its own properties say, or else its character style or
    /// its paragraph's style.
    bool isHidden(qint64 position) const
    {
        if (!m_mayHide)
            return false;
        const std::optional<qint64> offset = offsetOf(position);
        if (!offset)
            return false;
        const auto found = std::ranges::upper_bound(m_hiddenRuns, *offset, {}, &HiddenRun::start);
        const HiddenRun *run =
            found != m_hiddenRuns.begin() && *offset < std::prev(found)->end ? &*std::prev(found) : nullptr;
        const auto byStyle = [&] {
            if (run && run->style >= 0 && run->style < qint64(m_styles.hidden.size()) && m_styles.hidden[run->style])
                return *m_styles.hidden[run->style];
            const ParagraphRun *paragraph = paragraphOf(position);
            return paragraph && m_styles.hides(paragraph->style);
        };
        if (!run || !run->toggle)
            return byStyle();
        switch (*run->toggle) {
        case toggleOff:
            return false;
        case asStyle:
            return byStyle();
        case oppositeOfStyle:
            return !byStyle();
        default:
            return true;
        }
    }

    /// The character that a symbol font draws at this position; none where it is no character of a symbol font.
    QString symbolAt(qint64 position) const
    {
        if ((m_symbols.empty() && !m_stylesSetSymbolFonts) || m_characters[position] < u' ')
            return {};
        const std::optional<qint64> offset = offsetOf(position);
        if (!offset)
            return {};
        const QChar character = m_characters[position];
        const auto run = std::ranges::upper_bound(m_symbols, *offset, {}, &SymbolRun::start);
        if (run != m_symbols.begin() && *offset < std::prev(run)->end) {
            const SymbolRun &found = *std::prev(run);
            // An inserted symbol stands in the text as a placeholder.
            if (found.code || isSymbolFont(found.font))
                return symbolCharacter(found.font, found.code.value_or(character.unicode()));
            return {};
        }
        // Characters with no font of their own are set in their paragraph style's.
        const ParagraphRun *paragraph = m_stylesSetSymbolFonts ? paragraphOf(position) : nullptr;
        if (!paragraph || paragraph->style >= qint64(m_styles.fonts.size()))
            return {};
        const QString &font = m_styles.fonts[size_t(paragraph->style)];
        return isSymbolFont(font) ? symbolCharacter(font, character.unicode()) : QString();
    }

    std::optional<qint64> offsetOf(qint64 position) const
    {
        const auto piece = std::ranges::upper_bound(m_pieces, position, {}, &Piece::position);
        if (piece == m_pieces.begin() || position >= std::prev(piece)->end)
            return std::nullopt;
        const Piece &found = *std::prev(piece);
        return found.offset + (position - found.position) * found.width;
    }

    /// The paragraph that holds this position; a paragraph ends with its mark.
    const ParagraphRun *paragraphOf(qint64 position) const
    {
        const std::optional<qint64> offset = offsetOf(position);
        if (!offset)
            return nullptr;
        const auto run = std::ranges::upper_bound(m_paragraphs, *offset, {}, &ParagraphRun::start);
        return run == m_paragraphs.begin() || *offset >= std::prev(run)->end ? nullptr : &*std::prev(run);
    }

    /// A drop cap's letter begins the first word of the paragraph after it.
    bool isDropCapEnd(qint64 position) const
    {
        if (m_characters[position] != QChar(paragraphEnd))
            return false;
        const ParagraphRun *paragraph = paragraphOf(position);
        return paragraph && paragraph->dropCap;
    }

    /// The number of the paragraph that the mark at this position ends.
    QString paragraphNumber(qint64 mark)
    {
        const ParagraphRun *paragraph = paragraphOf(mark);
        if (m_block.isOld())
            return m_oldNumbering.next(paragraph ? paragraph->oldNumber : OldDoc::ParagraphNumber());
        if (!paragraph)
            return {};
        ListPlace place = paragraph->place;
        if (paragraph->style < qint64(m_styles.places.size()))
            place.inherit(m_styles.places[paragraph->style]);
        return m_numbering->next(place);
    }

    void readNotes()
    {
        qint64 footnotes = 0, endnotes = 0;
        // Footnotes and endnotes each cost only themselves where they are damaged, and notes whose references are
        // damaged show without their marks.
        const auto read = [&](Structure references, Structure texts, Story story, qint64 &counted, bool roman) {
            if (m_block.length(story) == 0)
                return;
            const Plc contents = storiesOf(texts, 0);
            const Plc marks = tableOf(references, noteReferenceSize);
            const qint64 count = marks.count() > 0 ? std::min(marks.count(), contents.count()) : contents.count();
            for (qint64 index = 0; index < count; ++index) {
                const bool numbered = marks.count() > 0 && qint16(marks.data(index).u16(0)) > 0;
                const QString mark =
                    numbered ? noteMark(roman ? NoteKind::endnote : NoteKind::footnote, int(++counted)) : QString();
                if (numbered)
                    m_marks.insert(marks.position(index), mark);
                m_notes.push_back({mark, storyPosition(story, contents.position(index)),
                    storyPosition(story, contents.position(index + 1))});
            }
        };
        read(footnoteReferences, footnoteTexts, footnoteStory, footnotes, false);
        read(endnoteReferences, endnoteTexts, endnoteStory, endnotes, true);
        std::ranges::sort(m_notes, {}, &Note::start);
    }

    /// Each box's text, and which shapes show it.
    void readTextBoxes()
    {
        const Plc boxes = storiesOf(textBoxStories, textBoxDataSize);
        QHash<qint64, qint64> byShape;
        for (qint64 index = 0; index < boxes.count(); ++index) {
            byShape.insert(boxes.data(index).u32(14), index);
            m_boxes.push_back({boxes.position(index), boxes.position(index + 1)});
        }
        // Boxes whose shapes cannot be read show after the body.
        const Plc anchors = tableOf(mainShapes, shapeAnchorSize);
        for (qint64 index = 0; index < anchors.count(); ++index) {
            if (const auto box = byShape.constFind(anchors.data(index).u32(0)); box != byShape.cend())
                m_anchoredBoxes.insert(anchors.position(index), *box);
        }
    }

    /// A position in a story, kept within it.
    qint64 storyPosition(Story story, qint64 position) const
    {
        return m_storyStart[story] + std::min(position, m_block.length(story));
    }

    QString storyText(Story story, qint64 from, qint64 to)
    {
        return visibleText(storyPosition(story, from), storyPosition(story, to), false);
    }

    /// Leaves out deleted characters and the instructions of fields, numbers the paragraphs of lists, and in the main
    /// story marks note references and places text boxes after the paragraph they are anchored in.
    QString visibleText(qint64 from, qint64 to, bool isMain)
    {
        to = std::min(to, qint64(m_characters.size()));
        QString text;
        TextBudget budget(m_mostCharacters);
        QStringList boxes;
        qsizetype depth = 0;
        qsizetype instructionDepth = 0; // Of the outermost field still in its instruction; 0 when there is none.
        bool atParagraphStart = true;
        qsizetype replacedDepth = 0; // Of the field whose result its instruction's text replaces; 0 when there is none.
        QString instruction;         // Of the outermost field still in its instruction, as far as it is kept.
        for (qint64 position = from; position < to && !budget.isSpent(text); ++position) {
            if (m_deleted[position])
                continue;
            const QChar character = m_characters[position];
            // Hidden text leaves out its paragraph's mark too, so that the paragraph runs on into the next.
            if (m_mayHide && !isStructural(character) && isHidden(position))
                continue;
            if (atParagraphStart) {
                qint64 mark = position;
                while (mark < to && !(endsParagraph(m_characters[mark]) && !m_deleted[mark] && !isHidden(mark)))
                    ++mark;
                if (mark < to)
                    text += paragraphNumber(mark);
                atParagraphStart = false;
            }
            if (character == QChar(fieldStart)) {
                ++depth;
                if (instructionDepth == 0)
                    instructionDepth = depth;
            } else if (character == QChar(fieldResult) || character == QChar(fieldEnd)) {
                if (instructionDepth == depth && depth > 0) {
                    instructionDepth = 0;
                    // A field that shows its instruction's text shows it in place of its result.
                    if (const std::optional<QString> shown = fieldText(instruction); shown && replacedDepth == 0) {
                        text += *shown;
                        replacedDepth = character == QChar(fieldResult) ? depth : 0;
                    }
                    instruction.clear();
                }
                if (character == QChar(fieldEnd) && depth == replacedDepth)
                    replacedDepth = 0;
                if (character == QChar(fieldEnd) && depth > 0)
                    --depth;
            } else if (instructionDepth != 0) {
                if (instruction.size() < longestFieldInstruction)
                    instruction += character;
            } else if (replacedDepth == 0) {
                if (isMain && character == QChar(noteReference))
                    text += m_marks.value(position);
                else if (isMain && character == QChar(drawnObject))
                    placeBox(boxes, m_anchoredBoxes.value(position, -1));
                else if (const QString symbol = symbolAt(position); !symbol.isEmpty())
                    text += symbol;
                else if (!isDropCapEnd(position))
                    appendVisible(text, character);
            }
            if (endsParagraph(character)) {
                atParagraphStart = true;
                text += boxes.join(QString());
                boxes.clear();
            }
        }
        if (!boxes.isEmpty())
            text += u'\n' + boxes.join(QString());
        return text;
    }

    /// Each box is shown once, however many shapes show it, and where it is first anchored, so that its lists are
    /// counted in reading order.
    void placeBox(QStringList &boxes, qint64 box)
    {
        if (box < 0 || m_boxes[box].placed)
            return;
        m_boxes[box].placed = true;
        const QString content = storyText(textBoxStory, m_boxes[box].start, m_boxes[box].end).trimmed() + u'\n';
        if (content.size() > 1 && !m_placedBoxes.contains(content)) {
            m_placedBoxes.insert(content);
            boxes << content;
        }
    }

    struct Note {
        QString mark;
        qint64 start;
        qint64 end;
    };

    qsizetype m_mostCharacters;
    CompoundFile m_file;
    QByteArray m_documentStream;
    BinaryView m_document;
    InformationBlock m_block;
    const Dialect &m_dialect;
    QByteArray m_tableStream;
    struct CodePageRun {
        qint64 start;
        qint64 end;
        int codePage;
    };

    int m_codePage = westernCodePage;
    std::vector<int> m_fontCodePages;
    std::vector<CodePageRun> m_codePages;
    std::vector<Piece> m_pieces;
    QString m_characters;
    std::vector<bool> m_deleted;
    std::vector<ParagraphRun> m_paragraphs;
    std::vector<SymbolRun> m_symbols;
    /// Characters whose own properties say whether they are hidden, or whose character style does; in byte offsets
    /// of the WordDocument stream.
    struct HiddenRun {
        qint64 start;
        qint64 end;
        std::optional<qint64> toggle;
        qint64 style; // -1 when they have none of their own
    };
    std::vector<HiddenRun> m_hiddenRuns;
    bool m_mayHide = false; // whether any character may be hidden
    StyleSheet m_styles;
    bool m_stylesSetSymbolFonts = false;
    std::optional<ListNumbering> m_numbering;
    OldDoc::Numbering m_oldNumbering;
    std::array<qint64, storyCount> m_storyStart{};
    QHash<qint64, QString> m_marks;
    std::vector<Note> m_notes;
    struct Box {
        qint64 start;
        qint64 end;
        bool placed = false;
    };

    std::vector<Box> m_boxes;
    QHash<qint64, qint64> m_anchoredBoxes;
    QSet<QString> m_placedBoxes;
};

} // namespace

/// Files that people name .doc, though no Word from 6.0 on wrote them: those of WinWord 1 and 2, which are no compound
/// files, and those of the XML format of Word 2003 or of WordPerfect.
void refuseOtherKinds(QByteArrayView bytes)
{
    constexpr QByteArrayView winWord1 = "\x9B\xA5", winWord2 = "\xDB\xA5", wordPerfect = "\xFFWPC";
    if (bytes.startsWith(winWord1) || bytes.startsWith(winWord2))
        throw RefusedDocument(RefusedDocument::Kind::olderWord);
    if (bytes.startsWith(wordPerfect))
        throw RefusedDocument(RefusedDocument::Kind::wordPerfect);
    const QByteArrayView beginning = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
    const QByteArrayView markup = beginning.startsWith("\xEF\xBB\xBF") ? beginning.sliced(3) : beginning;
    if (markup.trimmed().startsWith("<?xml") && beginning.contains("schemas.microsoft.com/office/word/2003/wordml"))
        throw RefusedDocument(RefusedDocument::Kind::wordXml);
}

QString docText(QByteArrayView bytes, qsizetype mostCharacters)
{
    refuseOtherKinds(bytes);
    return WordDocument(bytes, mostCharacters).text();
}
