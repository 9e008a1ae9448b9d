#pragma once

#include "Services/Documents/Formats/BinaryView.h"
#include "Services/Documents/Formats/ListNumbers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

/// What the .doc files of Word 6.0 and Word 95 lay out otherwise than those of later versions: an information block
/// of fixed fields, the tables in the WordDocument stream itself, properties whose codes take one byte, and text in
/// single bytes (or pairs of them) of a code page that the fonts and the language give.
namespace OldDoc {

/// The versions of the information block that these files carry; Word 97's is 193.
constexpr qint64 firstVersion = 101;
constexpr qint64 newVersion = 0xC1;

/// Word 6.0 and 95 mark their files with this identifier or with Word 97's.
constexpr qint64 identifier = 0xA5DC;

/// The old block's numbers laid out as the newer one lays them out: its longs from the stream's size on (so that the
/// stories' lengths stand fourth on), and the offset and length of each table at the index that the newer block gives
/// it, for the tables that both versions have.
struct Block {
    QByteArray longs;
    QByteArray pairs;
};

Block block(BinaryView document);

/// The size of the operand of the property `code` whose operand begins at `at`, with the byte that gives the size of a
/// longer one; -1 for a code that these versions do not define.
qint64 operandSize(qint64 code, BinaryView properties, qint64 at);

/// Properties, by their code.
namespace property {
constexpr qint64 numberDescription = 12, numberLevel = 13, deleted = 65, characterStyle = 80, hidden = 92, font = 93,
                 language = 97, sectionStories = 153;
} // namespace property

/// A font of the font table: its name, and the code page of its character set; 0 for the Western set, which many a
/// file gives text of another language's code page in, and for a set that names no code page (a symbol font's, the
/// system's default).
struct Font {
    QString name;
    int codePage = 0;
};

std::vector<Font> fonts(BinaryView table);

/// How a paragraph is numbered: at a level of the outline (1 to 9), or on its own (10 numbered, 11 bulleted), by the
/// description of its number that each numbered paragraph carries; 0 and none where it is not.
struct ParagraphNumber {
    qint64 level = 0;
    std::optional<ListLevel> description;
    /// The number of the level above comes first, as that level shows it.
    bool previousFirst = false;

    /// Reads the description (the operand of its property, from the byte of its size), whose characters are set in
    /// the font of `fonts` that it names.
    void describe(BinaryView operand, const QStringList &fonts);
};

/// Numbers paragraphs in reading order, as these versions do: the outline's levels count on through the document, and
/// each run of paragraphs numbered on their own counts from its start.
class Numbering {
public:
    QString next(const ParagraphNumber &number);

private:
    ListCounters m_counters;
    std::array<ListLevel, listLevelCount> m_outline;
    qint64 m_runs = 0;
    bool m_inRun = false;
};

/// The code page of text in a language, by its Windows language identifier.
int codePageOfLanguage(qint64 language);

} // namespace OldDoc
