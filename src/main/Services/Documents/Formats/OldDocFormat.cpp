#include "Services/Documents/Formats/OldDocFormat.h"

#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/SymbolFonts.h"

#include <array>

namespace OldDoc {

namespace {

/// Where the old block keeps its longs, and its pairs: those before the counts of the run pages in one array, and those
/// after them in another, which begins with the index below.
constexpr qint64 longsAt = 0x28, longCount = 11;
constexpr qint64 firstPairsAt = 0x58, laterPairsAt = 0x192, firstLaterPair = 38;
/// Up to the endnotes' fields; further tables (text boxes among them) are of a form of their own.
constexpr qint64 pairCount = 49;
/// Drawn shapes, which these versions keep otherwise.
constexpr qint64 unusedPair = 40;

/// The operand sizes of the codes, from 0: a size, or V for one that gives its own size in its first byte, or U for a
/// code that these versions do not define.
constexpr signed char V = 0, U = -1;
constexpr std::array<signed char, 209> operandSizes = {
    // Paragraphs, from 0.
    U, U, 2, V, 1, 1, 1, 1, 1, 1, 1, 1, V, 1, 1, V, 2, 2, 2, 2, 4, 2, 2, V, 1, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 1, 2,
    2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, V, 1, 1, 1, 1, 1, 1, 2, 2, 1, U, U, U,
    // Characters, from 65.
    1, 1, 1, V, 2, 4, 1, 2, 3, V, 1, U, U, U, U, 2, V, V, 0, U, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 3, 2, 2, 1, 2, 1, 2, 1, V,
    1, V, V, 2, V, 2, 2, U, U, U, U, U, U, 1, 1,
    // Pictures, from 119.
    1, 12, 2, 2, 2, 2, U, U, U, U, U, U,
    // Sections, from 131.
    1, 1, V, U, U, 3, 3, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2,
    2, 2,
    // Tables, from 172.
    U, U, U, U, U, U, U, U, U, U, 2, 2, 2, 1, 1, 12, V, 2, V, V, 4, 5, 4, 2, 4, 2, 2, 5, 4, U, U, U, U, U, U, U, U};

constexpr qint64 tabChanges = 23, tableDefinition = 190;

int codePageOfCharacterSet(qint64 set)
{
    switch (set) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

} // namespace

Block block(BinaryView document)
{
    Block block;
    block.longs = document.bytes(longsAt, 4 * longCount).toByteArray();
    block.pairs = document.bytes(firstPairsAt, 8 * firstLaterPair).toByteArray()
        + document.bytes(laterPairsAt, 8 * (pairCount - firstLaterPair)).toByteArray();
    std::fill_n(block.pairs.begin() + 8 * unusedPair, 8, '\0');
    return block;
}

qint64 operandSize(qint64 code, BinaryView properties, qint64 at)
{
    if (code >= qint64(operandSizes.size()) || operandSizes[code] == U)
        return -1;
    if (operandSizes[code] != V)
        return operandSizes[code];
    if (code == tableDefinition)
        return at + 2 <= properties.size() ? properties.u16(at) + 1 : -1;
    if (at >= properties.size())
        return -1;
    // A list of tab changes this long has a form of its own, which no property read here follows.
    return code == tabChanges && properties.u8(at) == 255 ? -1 : 1 + properties.u8(at);
}

std::vector<Font> fonts(BinaryView table)
{
    // The table's size in bytes, then each font: its size less one, its kind and weight, its character set, and its
    // name, ended by a NUL.
    constexpr qint64 characterSetOffset = 4, nameOffset = 6;
    std::vector<Font> found;
    if (table.size() < 2)
        return found;
    const BinaryView entries = table.part(2, std::min(table.u16(0), table.size()) - 2);
    for (qint64 at = 0; at < entries.size();) {
        const BinaryView font = entries.part(at, 1 + entries.u8(at));
        at += font.size();
        if (font.size() <= nameOffset) {
            found.push_back({});
            continue;
        }
        QByteArrayView name = font.bytes(nameOffset, font.size() - nameOffset);
        if (const qsizetype end = name.indexOf('\0'); end >= 0)
            name = name.first(end);
        found.push_back({QString::fromLatin1(name), codePageOfCharacterSet(font.u8(characterSetOffset))});
    }
    return found;
}

void ParagraphNumber::describe(BinaryView operand, const QStringList &fonts)
{
    // Its format, the counts of the characters before and after the number, whether the previous level's number
    // comes first, the font of the number, its start, and then the characters.
    const BinaryView fixed = operand.part(1, operand.size() - 1);
    constexpr qint64 textAt = 20, textSize = 32, previousFirstFlag = 0x04;
    // One cut short describes nothing.
    if (fixed.size() < textAt + textSize)
        return;
    ListLevel level;
    level.format = listNumberFormatName(int(fixed.u8(0)));
    level.start = qint16(fixed.u16(10));
    const qint64 before = std::min(fixed.u8(1), textSize);
    const qint64 after = std::min(fixed.u8(2), textSize - before);
    const QByteArrayView text = fixed.bytes(textAt, before + after);
    const qint64 font = fixed.u16(6);
    const QString fontName = font < fonts.size() ? fonts[font] : QString();
    const auto decoded = [&](QByteArrayView bytes) { return symbolText(fontName, QString::fromLatin1(bytes)); };
    // The number stands for the first level until the paragraph's own is known.
    level.text = decoded(text.first(before)) + QChar(0) + decoded(text.sliced(before));
    description = level;
    previousFirst = fixed.u8(3) & previousFirstFlag;
}

QString Numbering::next(const ParagraphNumber &number)
{
    constexpr qint64 firstOwnLevel = 10;
    if (number.level == 0 || !number.description) {
        m_inRun = false;
        return {};
    }
    ListLevel level = *number.description;
    if (number.level >= firstOwnLevel) {
        if (!m_inRun)
            ++m_runs;
        m_inRun = true;
        ListCounters::Levels levels;
        levels.fill(&level);
        return m_counters.next(m_runs, m_runs, levels, {}, 0);
    }
    m_inRun = false;
    const qint64 at = std::min<qint64>(number.level, listLevelCount) - 1;
    level.text.replace(QChar(0), QChar(char16_t(at)));
    if (number.previousFirst && at > 0)
        level.text.prepend(m_outline[at - 1].text);
    m_outline[at] = level;
    ListCounters::Levels levels;
    for (qint64 index = 0; index < listLevelCount; ++index)
        levels[index] = &m_outline[index];
    return m_counters.next(0, 0, levels, {}, int(at));
}

int codePageOfLanguage(qint64 language)
{
    switch (language & 0x3FF) {
    case 0x04:
        // Chinese: Taiwan, Hong Kong and Macau write Traditional characters.
        return language == 0x0404 || language == 0x0C04 || language == 0x1404 ? 950 : 936;
    case 0x11:
        return 932;
    case 0x12:
        return 949;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x2F:
        return 1251;
    case 0x1A:
        // Serbian in Cyrillic letters; Croatian and Serbian in Latin ones.
        return language == 0x0C1A ? 1251 : 1250;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24:
        return 1250;
    case 0x08:
        return 1253;
    case 0x1F:
        return 1254;
    case 0x0D:
        return 1255;
    case 0x01:
    case 0x20:
    case 0x29:
        return 1256;
    case 0x25:
    case 0x26:
    case 0x27:
        return 1257;
    case 0x1E:
        return 874;
    case 0x2A:
        return 1258;
    default:
        return westernCodePage;
    }
}

} // namespace OldDoc
