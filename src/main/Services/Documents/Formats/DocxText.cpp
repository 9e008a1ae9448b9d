#include "Services/Documents/Formats/DocxText.h"

#include "Core/Literals.h"
#include "Platform/Plugin.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/ListNumbers.h"
#include "Services/Documents/Formats/SymbolFonts.h"
#include "Services/Documents/Formats/TextBudget.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

constexpr qsizetype maximumMarkupBytes = 64 * 1024 * 1024;

/// What the headers, footers, notes, styles and lists may take together, besides the main part.
constexpr qsizetype maximumSidePartBytes = 64 * 1024 * 1024;

/// Word nests a few paragraphs (a text box in a table cell); no document nests hundreds.
constexpr size_t deepestParagraphNesting = 256;

/// Bounds on the definitions kept from the styles and lists, far beyond what any document defines.
constexpr size_t mostDefinitions = 8192;
constexpr int levelCount = listLevelCount;
constexpr int deepestStyleChain = 32;

/// Text between two tags is read this much at a time, so that the reader stops soon after it has enough.
constexpr size_t characterSliceBytes = 64 * 1024;

/// Some web editors write the second name.
constexpr std::array mainPartNames = {"word/document.xml", "word/document2.xml"};

/// The first repeat text or hold removed text; a change holds the properties that were replaced.
constexpr std::array skippedElements = {"Fallback"sv, "del"sv, "moveFrom"sv};

constexpr std::array<std::pair<std::string_view, char32_t>, 5> namedEntities = {
    {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}}};

char32_t entityCharacter(std::string_view name)
{
    for (const auto &[known, character] : namedEntities) {
        if (name == known)
            return character;
    }
    DamagedDocument::unless(name.starts_with('#'));
    const bool isHex = name.starts_with("#x");
    name.remove_prefix(isHex ? 2 : 1);
    quint32 code = QChar::ReplacementCharacter;
    std::from_chars(name.data(), name.data() + name.size(), code, isHex ? 16 : 10);
    DamagedDocument::unless(code <= QChar::LastValidCodePoint);
    return code;
}

std::string_view cutAt(std::string_view &text, std::string_view delimiter)
{
    const size_t end = text.find(delimiter);
    DamagedDocument::unless(end != std::string_view::npos);
    const auto before = text.substr(0, end);
    text.remove_prefix(end + delimiter.size());
    return before;
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

/// The first part of a long run of text, which splits neither an entity nor a character of several bytes.
std::string_view firstSlice(std::string_view text, bool hasEntities)
{
    if (text.size() <= characterSliceBytes)
        return text;
    size_t end = characterSliceBytes;
    if (const size_t entity = text.rfind('&', end - 1);
        hasEntities && entity != std::string_view::npos && text.find(';', entity) >= end)
        end = entity > 0 ? entity : std::min(text.size() - 1, text.find(';')) + 1;
    for (size_t start = end; start > 0 && start < text.size(); --start) {
        if ((uchar(text[start]) & 0xC0) != 0x80)
            return text.substr(0, start);
    }
    return text.substr(0, end);
}

QString unescaped(std::string_view escaped)
{
    QString text;
    while (escaped.find('&') != std::string_view::npos) {
        text += utf8(cutAt(escaped, "&"));
        text += QStringView(QChar::fromUcs4(entityCharacter(cutAt(escaped, ";"))));
    }
    return text + utf8(escaped);
}

/// One tag, its brackets taken off.
struct Tag {
    std::string_view name; // without its namespace prefix
    std::string_view whole;
    bool isEnd = false;
    bool isEmpty = false;

    explicit Tag(std::string_view tag) : whole(tag)
    {
        isEnd = tag.starts_with('/');
        isEmpty = tag.ends_with('/');
        name = tag.substr(isEnd ? 1 : 0);
        name = name.substr(0, name.find_first_of(" \t\r\n/"));
        if (const size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
    }

    /// The value of the attribute of that local name, still escaped; found in one pass over the tag.
    std::optional<std::string_view> attribute(std::string_view wanted) const
    {
        std::string_view rest = whole.substr(std::min(whole.size(), whole.find_first_of(" \t\r\n")));
        while (true) {
            const size_t start = rest.find_first_not_of(" \t\r\n");
            const size_t equals = rest.find('=', start);
            if (start == std::string_view::npos || equals == std::string_view::npos)
                return std::nullopt;
            std::string_view key = rest.substr(start, equals - start);
            key = key.substr(0, key.find_last_not_of(" \t\r\n") + 1);
            if (const size_t colon = key.find(':'); colon != std::string_view::npos)
                key.remove_prefix(colon + 1);
            const size_t open = rest.find_first_of("\"'", equals);
            if (open == std::string_view::npos)
                return std::nullopt;
            const size_t close = rest.find(rest[open], open + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            if (key == wanted)
                return rest.substr(open + 1, close - open - 1);
            rest.remove_prefix(close + 1);
        }
    }

    QString text(std::string_view wanted) const
    {
        const auto value = attribute(wanted);
        return value ? unescaped(*value) : QString();
    }

    std::optional<int> number(std::string_view wanted) const
    {
        const auto value = attribute(wanted);
        int number = 0;
        if (!value || std::from_chars(value->data(), value->data() + value->size(), number).ec != std::errc())
            return std::nullopt;
        return number;
    }

    /// An on-off property: present means on, unless its value says otherwise.
    bool isOn() const
    {
        const auto value = attribute("val");
        return !value || (*value != "0" && *value != "false" && *value != "off");
    }
};

/// Reads markup in one pass and keeps no element stack, attribute table or declared entities: a general XML parser
/// can be made to spend unbounded time or memory on each of those. An attribute is looked up in its tag when wanted.
/// The handler sees each tag and the characters between tags; it ends the pass by returning false.
template <typename Handler> void scanMarkup(QByteArrayView xml, Handler &&handler, bool mayEndAnywhere)
{
    std::string_view rest(xml.data(), size_t(xml.size()));
    while (true) {
        if (mayEndAnywhere && rest.find('<') == std::string_view::npos)
            return;
        const auto characters = cutAt(rest, "<");
        handler.characters(characters);
        if (rest.starts_with("!--")) {
            rest.remove_prefix(3);
            cutAt(rest, "-->");
            continue;
        }
        if (rest.starts_with("![CDATA[")) {
            rest.remove_prefix(8);
            handler.literal(cutAt(rest, "]]>"));
            continue;
        }
        // Up to the closing bracket, which does not count inside a quoted value.
        char quote = 0;
        size_t end = 0;
        for (; end < rest.size(); ++end) {
            const char c = rest[end];
            if (quote)
                quote = c == quote ? '\0' : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
        }
        DamagedDocument::unless(end < rest.size());
        const Tag tag(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        if (!handler.tag(tag))
            return;
    }
}

/// A handler that wants no characters.
struct TagsOnly {
    static void characters(std::string_view) {}
    static void literal(std::string_view) {}
};

// Lists ---------------------------------------------------------------------------------------------------------

/// A level, the paragraph style that it numbers, if any, and the font of its number.
struct DefinedLevel : ListLevel {
    QString style;
    QString font;
};

using ListLevels = std::array<std::optional<DefinedLevel>, levelCount>;

struct AbstractList {
    ListLevels levels;
    QString styleLink; // a list style that holds the real definition
};

struct ListInstance {
    int abstractId = -1;
    ListCounters::Starts startOverrides;
    ListLevels levelOverrides;
};

struct ParagraphStyle {
    QString basedOn;
    std::optional<int> numId;
    std::optional<int> level;
};

struct Styles {
    std::map<QString, ParagraphStyle> paragraphs;
};

struct Lists {
    std::map<int, AbstractList> abstracts;
    std::map<int, ListInstance> instances;
};

std::optional<int> levelNumber(const Tag &tag, std::string_view name)
{
    const auto level = tag.number(name);
    return level && *level >= 0 && *level < levelCount ? level : std::nullopt;
}

class StylesReader : TagsOnly {
public:
    using TagsOnly::characters, TagsOnly::literal;

    bool tag(const Tag &tag)
    {
        if (tag.isEnd) {
            if (tag.name == "style")
                m_current = nullptr;
            else if (tag.name == "pPr")
                m_inParagraphProperties = false;
            return true;
        }
        if (tag.name == "style") {
            m_current = nullptr;
            const QString id = tag.text("styleId");
            const auto type = tag.attribute("type");
            if (!id.isEmpty() && (!type || *type == "paragraph" || *type == "numbering")
                && styles.paragraphs.size() < mostDefinitions)
                m_current = &styles.paragraphs[id];
        } else if (tag.name.ends_with("Change")) {
            // The style as it was before a tracked change.
            m_current = tag.isEmpty ? m_current : nullptr;
        } else if (m_current) {
            readStyleProperty(tag);
        }
        return true;
    }

    Styles styles;

private:
    void readStyleProperty(const Tag &tag)
    {
        if (tag.name == "basedOn")
            m_current->basedOn = tag.text("val");
        else if (tag.name == "pPr")
            m_inParagraphProperties = !tag.isEmpty;
        else if (m_inParagraphProperties && tag.name == "numId")
            m_current->numId = tag.number("val");
        else if (m_inParagraphProperties && tag.name == "ilvl")
            m_current->level = levelNumber(tag, "val");
    }

    ParagraphStyle *m_current = nullptr;
    bool m_inParagraphProperties = false;
};

class ListsReader : TagsOnly {
public:
    using TagsOnly::characters, TagsOnly::literal;

    bool tag(const Tag &tag)
    {
        if (tag.isEnd) {
            if (tag.name == "abstractNum" || tag.name == "num") {
                m_abstract = nullptr;
                m_instance = nullptr;
            } else if (tag.name == "lvlOverride") {
                m_overriddenLevel.reset();
            } else if (tag.name == "lvl" && m_level) {
                // A bullet drawn from a symbol font is the character that the font draws.
                if (m_level->format == u"bullet")
                    m_level->text = symbolText(m_level->font, m_level->text);
                m_level = nullptr;
            }
            return true;
        }
        const bool hasRoom = lists.abstracts.size() + lists.instances.size() < mostDefinitions;
        if (tag.name == "abstractNum") {
            const auto id = tag.number("abstractNumId");
            m_abstract = id && hasRoom ? &lists.abstracts[*id] : nullptr;
        } else if (tag.name == "num") {
            const auto id = tag.number("numId");
            m_instance = id && hasRoom ? &lists.instances[*id] : nullptr;
        } else if (m_instance && tag.name == "abstractNumId") {
            m_instance->abstractId = tag.number("val").value_or(-1);
        } else if (m_instance && tag.name == "lvlOverride") {
            m_overriddenLevel = levelNumber(tag, "ilvl");
        } else if (m_instance && m_overriddenLevel && tag.name == "startOverride") {
            m_instance->startOverrides[size_t(*m_overriddenLevel)] = tag.number("val").value_or(0);
        } else if (m_abstract && tag.name == "numStyleLink") {
            m_abstract->styleLink = tag.text("val");
        } else if (tag.name == "lvl") {
            const auto number = levelNumber(tag, "ilvl");
            ListLevels *levels = m_instance && m_overriddenLevel ? &m_instance->levelOverrides
                : m_abstract                                     ? &m_abstract->levels
                                                                 : nullptr;
            m_level = levels && number ? &(*levels)[size_t(*number)].emplace() : nullptr;
        } else if (m_level) {
            readLevelProperty(tag);
        }
        return true;
    }

    Lists lists;

private:
    void readLevelProperty(const Tag &tag)
    {
        if (tag.name == "start") {
            m_level->start = tag.number("val").value_or(1);
        } else if (tag.name == "numFmt") {
            // A custom format comes with a standard one as its fallback.
            if (const QString format = tag.text("val"); format != u"custom")
                m_level->format = format;
        } else if (tag.name == "lvlText") {
            m_level->text = ListLevel::fromMarkup(tag.text("val"));
        } else if (tag.name == "suff") {
            const QString suffix = tag.text("val");
            // A tab only reaches the paragraph's indent, which plain text does not have.
            m_level->suffix = suffix == u"nothing" ? QString() : u" "_s;
        } else if (tag.name == "pStyle") {
            m_level->style = tag.text("val");
        } else if (tag.name == "isLgl") {
            m_level->legal = tag.isOn();
        } else if (tag.name == "rFonts") {
            m_level->font = tag.text("ascii");
            if (m_level->font.isEmpty())
                m_level->font = tag.text("hAnsi");
        } else if (tag.name == "lvlRestart") {
            m_level->restartLimit = tag.number("val");
        }
    }

    AbstractList *m_abstract = nullptr;
    ListInstance *m_instance = nullptr;
    DefinedLevel *m_level = nullptr;
    std::optional<int> m_overriddenLevel;
};

/// Counts the numbered paragraphs of one part, in reading order.
class ListLabels {
public:
    ListLabels(const Lists &lists, const Styles &styles) : m_lists(lists), m_styles(styles) {}

    /// The number or bullet of a paragraph of this style, with these list properties of its own, or nothing.
    QString label(const QString &style, std::optional<int> numId, std::optional<int> level)
    {
        // A style may take its list from the style it is based on; a loop of styles ends somewhere.
        QString name = style;
        for (int step = 0; step < deepestStyleChain && !name.isEmpty() && !(numId && level); ++step) {
            const auto found = m_styles.paragraphs.find(name);
            if (found == m_styles.paragraphs.end())
                break;
            const ParagraphStyle &definition = found->second;
            numId = numId ? numId : definition.numId;
            level = level ? level : definition.level;
            name = definition.basedOn;
        }
        const auto instance = m_lists.instances.find(numId.value_or(0));
        if (!numId || *numId == 0 || instance == m_lists.instances.end())
            return {};
        const AbstractList *abstract = abstractOf(instance->second);
        if (!abstract)
            return {};
        if (!level) {
            // A heading style names its level in the list rather than in its own properties.
            level = 0;
            for (int n = 0; n < levelCount; ++n) {
                if (abstract->levels[n] && !style.isEmpty() && abstract->levels[n]->style == style)
                    level = n;
            }
        }
        return labelAt(instance->first, instance->second, *abstract, *level);
    }

private:
    const AbstractList *abstractOf(const ListInstance &instance) const
    {
        const AbstractList *abstract = nullptr;
        int abstractId = instance.abstractId;
        for (int step = 0; step < 4; ++step) {
            const auto found = m_lists.abstracts.find(abstractId);
            if (found == m_lists.abstracts.end())
                return abstract;
            abstract = &found->second;
            const auto style = m_styles.paragraphs.find(abstract->styleLink);
            if (abstract->styleLink.isEmpty() || style == m_styles.paragraphs.end() || !style->second.numId)
                return abstract;
            const auto linked = m_lists.instances.find(*style->second.numId);
            if (linked == m_lists.instances.end())
                return abstract;
            abstractId = linked->second.abstractId;
        }
        return abstract;
    }

    QString labelAt(int numId, const ListInstance &instance, const AbstractList &abstract, int level)
    {
        ListCounters::Levels levels;
        for (size_t n = 0; n < levelCount; ++n) {
            const auto &overridden = instance.levelOverrides[n];
            const auto &defined = abstract.levels[n];
            levels[n] = overridden ? &*overridden : defined ? &*defined : nullptr;
        }
        // Lists of one definition count on together.
        const auto list = m_abstractIds.try_emplace(&abstract, qint64(m_abstractIds.size())).first->second;
        return m_counters.next(list, numId, levels, instance.startOverrides, level);
    }

    const Lists &m_lists;
    const Styles &m_styles;
    std::map<const AbstractList *, qint64> m_abstractIds;
    ListCounters m_counters;
};

// Text ----------------------------------------------------------------------------------------------------------

enum class NoteKind { footnote, endnote };

struct NoteMark {
    NoteKind kind;
    int id;
    QString label;
};

struct PartReference {
    bool isHeader;
    QString relationship;
};

const Lists noLists;
const Styles noStyles;

/// The text of one story of the document: its body, a header or footer, or its notes.
class WordMarkupReader {
public:
    WordMarkupReader(
        std::string_view root, const Lists &lists, const Styles &styles, bool numbersNotes, qsizetype mostCharacters)
        : m_root(root), m_lists(lists, styles), m_numbersNotes(numbersNotes), m_budget(mostCharacters)
    {}

    QString read(QByteArrayView xml)
    {
        scanMarkup(xml, *this, false);
        return m_text;
    }

    void characters(std::string_view escaped) { addText(escaped, true); }

    void literal(std::string_view text) { addText(text, false); }

    bool tag(const Tag &tag)
    {
        if (m_budget.isSpent(m_text)) {
            // The body's last section names the headers and footers, which come first.
            if (!m_numbersNotes) {
                if (m_noteId && notes.size() < mostDefinitions)
                    notes[*m_noteId] = m_text.mid(m_noteStart).trimmed();
                return false;
            }
            if (!tag.isEnd && (tag.name == "headerReference" || tag.name == "footerReference"))
                references.push_back({tag.name == "headerReference", tag.text("id")});
            return !(tag.isEnd && tag.name == m_root);
        }
        if (!tag.isEnd)
            openElement(tag);
        if (tag.isEnd || tag.isEmpty)
            return closeElement(tag.name);
        return true;
    }

    /// The body's note marks, in reading order.
    std::vector<NoteMark> marks;
    /// The headers and footers that the sections name, in reading order.
    std::vector<PartReference> references;
    /// The text of each note of a notes part.
    std::map<int, QString> notes;

private:
    void addText(std::string_view text, bool hasEntities)
    {
        while (m_inText && !text.empty() && !m_budget.isSpent(m_text)) {
            const std::string_view slice = firstSlice(text, hasEntities);
            const QString piece = hasEntities ? unescaped(slice) : utf8(slice);
            m_text += m_symbolFont.isEmpty() ? piece : symbolText(m_symbolFont, piece);
            text.remove_prefix(slice.size());
        }
    }

    void openElement(const Tag &tag)
    {
        const auto name = tag.name;
        if (m_skippedDepth > 0 || std::ranges::find(skippedElements, name) != skippedElements.end()
            || name.ends_with("Change")) {
            // A paragraph's mark deleted with its text joins it to the next.
            if (m_inParagraphProperties && m_skippedDepth == 0 && (name == "del" || name == "moveFrom")
                && !m_paragraphs.empty())
                m_paragraphs.back().markDeleted = true;
            ++m_skippedDepth;
        } else if (name == "headerReference" || name == "footerReference") {
            references.push_back({name == "headerReference", tag.text("id")});
        } else if (name == "p") {
            DamagedDocument::unless(m_paragraphs.size() < deepestParagraphNesting);
            m_paragraphs.push_back({m_text.size()});
        } else if (name == "pPr") {
            m_inParagraphProperties = true;
        } else if (m_inParagraphProperties) {
            readParagraphProperty(tag);
        } else if (name == "r") {
            m_symbolFont.clear();
        } else if (name == "rFonts") {
            // Text set in a symbol font is what the font draws.
            const QString font = tag.attribute("ascii") ? tag.text("ascii") : tag.text("hAnsi");
            m_symbolFont = isSymbolFont(font) ? font : QString();
        } else if (name == "t") {
            m_inText = true;
        } else if (name == "tab" || name == "ptab") {
            m_text += u'\t';
        } else if (name == "br" || name == "cr") {
            m_text += u'\n';
        } else if (name == "noBreakHyphen") {
            m_text += u'-';
        } else if (name == "sym") {
            addSymbol(tag);
        } else if (name == "txbxContent" && !m_text.isEmpty() && !m_text.endsWith(u'\n')) {
            // A box floats beside the paragraph that holds it and starts a line of its own.
            m_text += u'\n';
        } else if ((name == "footnoteReference" || name == "endnoteReference") && m_numbersNotes) {
            addMark(name == "footnoteReference" ? NoteKind::footnote : NoteKind::endnote, tag.number("id"));
        } else if ((name == "footnote" || name == "endnote") && !m_numbersNotes) {
            m_noteId = tag.number("id");
            m_noteStart = m_text.size();
        }
    }

    bool closeElement(std::string_view name)
    {
        m_inText = false;
        if (m_skippedDepth > 0) {
            --m_skippedDepth;
        } else if (name == "pPr" && m_inParagraphProperties) {
            m_inParagraphProperties = false;
            if (!m_paragraphs.empty() && !m_paragraphs.back().markDeleted) {
                const Paragraph &paragraph = m_paragraphs.back();
                m_text += m_lists.label(paragraph.style, paragraph.numId, paragraph.level);
            }
        } else if (name == "p" && !m_paragraphs.empty()) {
            const Paragraph paragraph = m_paragraphs.back();
            m_paragraphs.pop_back();
            const bool isEmpty = m_text.size() == paragraph.start;
            if (!(paragraph.markDeleted && isEmpty) && !paragraph.dropCap && m_text.size() != m_boxEnd)
                m_text += u'\n';
        } else if (name == "txbxContent") {
            m_boxEnd = m_text.size();
        } else if ((name == "footnote" || name == "endnote") && m_noteId && notes.size() < mostDefinitions) {
            notes[*m_noteId] = m_text.mid(m_noteStart).trimmed();
            m_noteId.reset();
        } else if (name == m_root) {
            return false;
        }
        return true;
    }

    void readParagraphProperty(const Tag &tag)
    {
        if (m_paragraphs.empty())
            return;
        Paragraph &paragraph = m_paragraphs.back();
        if (tag.name == "pStyle")
            paragraph.style = tag.text("val");
        else if (tag.name == "numId")
            paragraph.numId = tag.number("val");
        else if (tag.name == "ilvl")
            paragraph.level = levelNumber(tag, "val");
        else if (tag.name == "framePr")
            paragraph.dropCap = tag.attribute("dropCap").value_or("none") != "none";
    }

    /// A character inserted from a symbol font, which Word keeps as the font and the code.
    void addSymbol(const Tag &tag)
    {
        const auto code = tag.attribute("char");
        quint16 value = 0;
        if (code && std::from_chars(code->data(), code->data() + code->size(), value, 16).ec == std::errc())
            m_text += symbolCharacter(tag.text("font"), value);
    }

    void addMark(NoteKind kind, std::optional<int> id)
    {
        if (!id)
            return;
        int &count = kind == NoteKind::footnote ? m_footnoteCount : m_endnoteCount;
        count = std::min(count + 1, 1'000'000'000);
        // As Word numbers them unless told otherwise: footnotes 1, 2, 3, endnotes i, ii, iii.
        const QString label =
            u'[' + listNumber(count, kind == NoteKind::footnote ? u"decimal"_s : u"lowerRoman"_s) + u']';
        if (marks.size() < mostDefinitions)
            marks.push_back({kind, *id, label});
        m_text += label;
    }

    struct Paragraph {
        qsizetype start;
        bool markDeleted = false;
        QString style;
        std::optional<int> numId;
        std::optional<int> level;
        bool dropCap = false; // Holds the first letter of the paragraph that follows.
    };

    std::string_view m_root;
    ListLabels m_lists;
    bool m_numbersNotes;
    TextBudget m_budget;
    QString m_text;
    std::vector<Paragraph> m_paragraphs;
    qsizetype m_skippedDepth = 0;
    qsizetype m_boxEnd = -1;
    bool m_inParagraphProperties = false;
    bool m_inText = false;
    QString m_symbolFont; // of the current run, if it is set in one
    std::optional<int> m_noteId;
    qsizetype m_noteStart = 0;
    int m_footnoteCount = 0;
    int m_endnoteCount = 0;
};

// The package ---------------------------------------------------------------------------------------------------

struct Relationship {
    QString type; // the last segment of its type
    QString target;
};

/// The relationships of a part, by id, with their targets as names within the archive.
class RelationshipsReader : TagsOnly {
public:
    using TagsOnly::characters, TagsOnly::literal;

    explicit RelationshipsReader(QString folder) : m_folder(std::move(folder)) {}

    bool tag(const Tag &tag)
    {
        if (tag.isEnd || tag.name != "Relationship" || tag.text("TargetMode") == u"External"
            || relationships.size() >= mostDefinitions)
            return true;
        const QString type = tag.text("Type");
        relationships[tag.text("Id")] = {type.mid(type.lastIndexOf(u'/') + 1), resolved(tag.text("Target"))};
        return true;
    }

    std::map<QString, Relationship> relationships;

private:
    QString resolved(const QString &target) const
    {
        QStringList path = target.startsWith(u'/') ? QStringList() : m_folder.split(u'/', Qt::SkipEmptyParts);
        for (const QString &segment : target.split(u'/', Qt::SkipEmptyParts)) {
            if (segment == u"..") {
                if (!path.isEmpty())
                    path.removeLast();
            } else if (segment != u".") {
                path.append(segment);
            }
        }
        return path.join(u'/');
    }

    QString m_folder;
};

class Package {
public:
    /// Each part is read from the archive opened once: opening it reads the whole list of its files.
    explicit Package(QByteArrayView archive) : m_archive(loadPlugin<ZipReader>(u"Zip"_s).open(archive)) {}

    std::optional<QByteArray> mainPart(const char *name)
    {
        return m_archive ? m_archive->read(name, maximumMarkupBytes) : std::nullopt;
    }

    /// A part besides the main one; none if it is missing or the side parts have used their share.
    std::optional<QByteArray> sidePart(const QString &name)
    {
        if (name.isEmpty() || !m_readSideParts.insert({name, true}).second)
            return std::nullopt;
        auto part = m_archive ? m_archive->read(name.toUtf8().constData(), m_sideBytesLeft) : std::nullopt;
        m_sideBytesLeft -= part ? part->size() : 0;
        return part;
    }

private:
    std::unique_ptr<ZipArchive> m_archive;
    qsizetype m_sideBytesLeft = maximumSidePartBytes;
    std::map<QString, bool> m_readSideParts;
};

/// A damaged side part costs only its own text.
template <typename Reader> std::optional<Reader> readSidePart(const std::optional<QByteArray> &part, Reader reader)
{
    if (!part)
        return std::nullopt;
    try {
        scanMarkup(*part, reader, true);
        return reader;
    } catch (const DamagedDocument &) {
        return std::nullopt;
    }
}

QString storyText(const std::optional<QByteArray> &part, std::string_view root, const Lists &lists,
    const Styles &styles, qsizetype mostCharacters)
{
    if (!part)
        return {};
    try {
        return WordMarkupReader(root, lists, styles, false, mostCharacters).read(*part).trimmed();
    } catch (const DamagedDocument &) {
        return {};
    }
}

QString documentText(Package &package, const char *mainName, const QByteArray &main, qsizetype mostCharacters)
{
    const QString name = QString::fromLatin1(mainName);
    const QString folder = name.section(u'/', 0, -2);
    const auto relations = readSidePart(
        package.sidePart(folder + u"/_rels/"_s + name.section(u'/', -1) + u".rels"_s), RelationshipsReader(folder));
    const std::map<QString, Relationship> noRelationships;
    const std::map<QString, Relationship> &relationships = relations ? relations->relationships : noRelationships;
    // Where Word puts each part, for writers that leave out the relationships.
    const auto target = [&](const QString &type) {
        for (const auto &[id, relationship] : relationships) {
            if (relationship.type == type)
                return relationship.target;
        }
        return relations ? QString() : folder + u'/' + type + u".xml"_s;
    };

    const auto styles = readSidePart(package.sidePart(target(u"styles"_s)), StylesReader());
    const auto lists = readSidePart(package.sidePart(target(u"numbering"_s)), ListsReader());
    const Styles &knownStyles = styles ? styles->styles : noStyles;
    const Lists &knownLists = lists ? lists->lists : noLists;

    WordMarkupReader body("document", knownLists, knownStyles, true, mostCharacters);
    const QString bodyText = body.read(main);

    // Headers and footers together, and the notes, each have what is asked of the whole text.
    QStringList headers, footers;
    QSet<QString> keptHeaders, keptFooters;
    TextBudget sideBudget(mostCharacters);
    QString sides;
    for (const PartReference &reference : body.references) {
        if (sideBudget.isSpent(sides))
            break;
        const auto relationship = relationships.find(reference.relationship);
        if (relationship == relationships.end())
            continue;
        const QString text = storyText(package.sidePart(relationship->second.target),
            reference.isHeader ? "hdr" : "ftr", knownLists, knownStyles, mostCharacters);
        QSet<QString> &kept = reference.isHeader ? keptHeaders : keptFooters;
        if (!text.isEmpty() && !kept.contains(text)) {
            kept.insert(text);
            (reference.isHeader ? headers : footers).append(text);
            sides += text + u'\n';
        }
    }

    QStringList noteTexts;
    TextBudget notesBudget(mostCharacters);
    QString allNotes;
    std::optional<WordMarkupReader> footnotes, endnotes;
    for (const NoteMark &mark : body.marks) {
        if (notesBudget.isSpent(allNotes))
            break;
        const bool isFootnote = mark.kind == NoteKind::footnote;
        std::optional<WordMarkupReader> &notes = isFootnote ? footnotes : endnotes;
        if (!notes) {
            notes.emplace(isFootnote ? "footnotes" : "endnotes", knownLists, knownStyles, false, mostCharacters);
            try {
                if (const auto part = package.sidePart(target(isFootnote ? u"footnotes"_s : u"endnotes"_s)))
                    notes->read(*part);
            } catch (const DamagedDocument &) {
            }
        }
        if (const auto note = notes->notes.find(mark.id); note != notes->notes.end()) {
            noteTexts.append(note->second.isEmpty() ? mark.label : mark.label + u' ' + note->second);
            allNotes += noteTexts.last() + u'\n';
        }
    }

    if (headers.isEmpty() && footers.isEmpty() && noteTexts.isEmpty())
        return bodyText;
    // Each story apart from the others, in the order in which a page shows them.
    QStringList stories = headers;
    QString trimmedBody = bodyText;
    while (trimmedBody.endsWith(u'\n'))
        trimmedBody.chop(1);
    stories.append(trimmedBody);
    if (!noteTexts.isEmpty())
        stories.append(noteTexts.join(u'\n'));
    stories.append(footers);
    stories.removeAll(QString());
    return stories.join(u"\n\n"_s);
}

} // namespace

QString docxText(QByteArrayView archive, qsizetype mostCharacters)
{
    Package package(archive);
    for (const char *name : mainPartNames) {
        if (const std::optional<QByteArray> part = package.mainPart(name))
            return documentText(package, name, *part, mostCharacters);
    }
    throw DamagedDocument();
}

QString wordMarkupText(QByteArrayView xml, qsizetype mostCharacters)
{
    return WordMarkupReader("document", noLists, noStyles, true, mostCharacters).read(xml);
}

QString numberedMarkupText(
    QByteArrayView xml, QByteArrayView numbering, QByteArrayView styles, qsizetype mostCharacters)
{
    const auto lists = readSidePart(std::optional<QByteArray>(numbering.toByteArray()), ListsReader());
    const auto knownStyles = readSidePart(std::optional<QByteArray>(styles.toByteArray()), StylesReader());
    return WordMarkupReader(
        "document", lists ? lists->lists : noLists, knownStyles ? knownStyles->styles : noStyles, true, mostCharacters)
        .read(xml);
}
