#include "Services/Documents/Formats/DocxText.h"

#include "Core/Literals.h"
#include "Platform/Plugin.h"
#include "Services/Documents/Formats/CompoundFile.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/FieldInstruction.h"
#include "Services/Documents/Formats/HtmlText.h"
#include "Services/Documents/Formats/ListNumbers.h"
#include "Services/Documents/Formats/MarkupScanner.h"
#include "Services/Documents/Formats/MimeHtml.h"
#include "Services/Documents/Formats/RefusedDocument.h"
#include "Services/Documents/Formats/Stories.h"
#include "Services/Documents/Formats/SymbolFonts.h"
#include "Services/Documents/Formats/TextBudget.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace std::string_view_literals;

constexpr qsizetype maximumMarkupBytes = 64 * 1024 * 1024;

/// What the headers, footers, notes, styles and lists may take together, besides the main part.
constexpr qsizetype maximumSidePartBytes = 64 * 1024 * 1024;

/// A chunk of a web page is read a beginning at a time, each this many times longer than the one before, until its
/// text has what is asked of it or its page has ended, and no further than its largest: past that it is read as far
/// as it was.
constexpr qsizetype firstChunkBytes = 256 * 1024;
constexpr qsizetype chunkGrowth = 4;
constexpr qsizetype largestChunkBytes = 8 * 1024 * 1024;

/// Word nests a few paragraphs (a text box in a table cell); no document nests hundreds.
constexpr size_t deepestParagraphNesting = 256;

/// Bounds on the definitions kept from the styles and lists, far beyond what any document defines.
constexpr size_t mostDefinitions = 8192;
constexpr int levelCount = listLevelCount;
constexpr int deepestStyleChain = 32;

/// Some web editors write the second name.
constexpr std::array mainPartNames = {"word/document.xml", "word/document2.xml"};

/// The first repeat text or hold removed text; a change holds the properties that were replaced; a phonetic guide's
/// reading stands over its base, which alone is read. Asked of every tag, so told apart by length first.
bool isSkippedElement(std::string_view name)
{
    switch (name.size()) {
    case 2:
        return name == "rt";
    case 3:
        return name == "del";
    case 8:
        return name == "Fallback" || name == "moveFrom" || name.ends_with("Change");
    default:
        return name.ends_with("Change");
    }
}

/// Fields nest as deep as the instruction of one holds another; no document nests more.
constexpr size_t deepestFieldNesting = 64;

/// The names that a document gives its styles, fonts and relationships: Word's are shorter, so a longer one names
/// nothing.
constexpr qsizetype longestName = 256;

QString nameIn(const Tag &tag, std::string_view attribute)
{
    const auto value = tag.attribute(attribute);
    return value && qsizetype(value->size()) <= longestName ? unescaped(*value) : QString();
}

/// Scans a part to its end, or until the handler ends the pass, and inflates it no further. What is inflated is taken
/// from `bytesLeft`: a part that takes more than those, or cannot be inflated, is damaged.
template <typename Handler>
void scanPart(ArchivedFile &part, qsizetype &bytesLeft, Handler &handler, bool mayEndAnywhere)
{
    MarkupScanner scanner(handler);
    while (true) {
        const std::optional<QByteArrayView> step = part.next();
        DamagedDocument::unless(step.has_value());
        if (step->isEmpty())
            return scanner.end(mayEndAnywhere);
        bytesLeft -= step->size();
        DamagedDocument::unless(bytesLeft >= 0);
        if (!scanner.read(std::string_view(step->data(), size_t(step->size()))))
            return;
    }
}

/// Markup given whole, handed out a step at a time as an archive's file is.
class MarkupInMemory final : public ArchivedFile {
public:
    MarkupInMemory(QByteArrayView markup, qsizetype stepBytes)
        : m_rest(markup), m_stepBytes(std::max<qsizetype>(1, stepBytes))
    {}

    std::optional<QByteArrayView> next() override
    {
        const QByteArrayView step = m_rest.first(std::min(m_stepBytes, m_rest.size()));
        m_rest = m_rest.sliced(step.size());
        return step;
    }

private:
    QByteArrayView m_rest;
    qsizetype m_stepBytes;
};

/// What one part's definitions keep of its texts, together: far beyond what any document defines, and so few that
/// no part makes them take much memory, however it is made. A reader reads no further once they have had it.
class KeptTexts {
public:
    /// The text, or none once the texts kept have had their share.
    QString kept(QString text)
    {
        m_left -= text.size();
        return m_left >= 0 ? std::move(text) : QString();
    }

    bool hasRoom() const { return m_left >= 0; }

private:
    qsizetype m_left = qsizetype{1} << 20;
};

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

/// The font that run properties name for their characters; none when they name none, and so take the one they
/// inherit.
std::optional<QString> fontIn(const Tag &tag)
{
    for (const auto attribute : {"ascii"sv, "hAnsi"sv}) {
        if (tag.attribute(attribute))
            return nameIn(tag, attribute);
    }
    return std::nullopt;
}

/// Whether run properties hide their text, as Word's hidden text: none when they say nothing of it.
std::optional<bool> hiddenIn(const Tag &tag)
{
    return tag.name == "vanish" || tag.name == "specVanish" ? std::optional(tag.isOn()) : std::nullopt;
}

struct Style {
    QString basedOn;
    std::optional<int> numId;
    std::optional<int> level;
    std::optional<QString> font;
    std::optional<bool> hidden;
};

struct Styles {
    std::map<QString, Style> paragraphs;
    std::map<QString, Style> characters;
    QString defaultParagraph;
    std::optional<QString> defaultFont;
    std::optional<bool> defaultHidden;
    bool hidesAny = false; // whether any style or the defaults hide text

    /// Gives each style the font and the hiding that it takes from the styles it is based on, once they are all
    /// read, so that no run walks the chain; a loop of styles ends somewhere.
    void inheritProperties()
    {
        hidesAny = defaultHidden.value_or(false);
        for (auto *kind : {&paragraphs, &characters}) {
            // Most documents hide nothing, and then only the fonts are looked for.
            const bool saysHidden =
                std::ranges::any_of(*kind, [](const auto &style) { return style.second.hidden.has_value(); });
            std::map<QString, Inherited> inherited;
            for (const auto &[id, style] : *kind)
                inherited[id] = inheritedValues(*kind, id, saysHidden);
            for (auto &[id, style] : *kind) {
                style.font = std::move(inherited[id].first);
                style.hidden = inherited[id].second;
                hidesAny = hidesAny || style.hidden.value_or(false);
            }
        }
    }

    /// The font of a run of this character style in a paragraph of this style, given the run's own.
    QString fontOf(std::optional<QString> own, const QString &characterStyle, const QString &paragraphStyle) const
    {
        return resolved(std::move(own), &Style::font, characterStyle, paragraphStyle)
            .value_or(defaultFont.value_or(QString()));
    }

    /// Whether a run of this character style in a paragraph of this style is hidden, given what its own properties
    /// say; a paragraph's mark has its paragraph's style alone.
    bool isHidden(std::optional<bool> own, const QString &characterStyle, const QString &paragraphStyle) const
    {
        if (!hidesAny)
            return own.value_or(false);
        return resolved(own, &Style::hidden, characterStyle, paragraphStyle).value_or(defaultHidden.value_or(false));
    }

private:
    template <typename Value>
    std::optional<Value> resolved(std::optional<Value> own, std::optional<Value> Style::*member,
        const QString &characterStyle, const QString &paragraphStyle) const
    {
        own = own ? own : styleValue(characters, characterStyle, member);
        // A paragraph that names no style, or one that is not defined, has the default one.
        return own
            ? own
            : styleValue(paragraphs, paragraphs.contains(paragraphStyle) ? paragraphStyle : defaultParagraph, member);
    }

    template <typename Value>
    static std::optional<Value> styleValue(
        const std::map<QString, Style> &styles, const QString &name, std::optional<Value> Style::*member)
    {
        const auto found = styles.find(name);
        return found == styles.end() ? std::nullopt : found->second.*member;
    }

    using Inherited = std::pair<std::optional<QString>, std::optional<bool>>;

    /// The font and the hiding that a style has of its own or from the nearest style it is based on that sets them.
    static Inherited inheritedValues(const std::map<QString, Style> &styles, QString name, bool saysHidden)
    {
        Inherited values;
        auto &[font, hidden] = values;
        for (int step = 0; step < deepestStyleChain && !name.isEmpty() && !(font && (hidden || !saysHidden)); ++step) {
            const auto found = styles.find(name);
            if (found == styles.end())
                break;
            font = font ? font : found->second.font;
            hidden = hidden ? hidden : found->second.hidden;
            name = found->second.basedOn;
        }
        return values;
    }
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
            else if (tag.name == "rPrDefault")
                m_inRunDefaults = false;
            return true;
        }
        if (tag.name == "style") {
            m_current = nullptr;
            const QString id = m_texts.kept(nameIn(tag, "styleId"));
            const auto type = tag.attribute("type");
            const bool isParagraphStyle = !type || *type == "paragraph" || *type == "numbering";
            if (!id.isEmpty() && (isParagraphStyle || *type == "character")
                && styles.paragraphs.size() + styles.characters.size() < mostDefinitions) {
                m_current = &(isParagraphStyle ? styles.paragraphs : styles.characters)[id];
                // Paragraphs that name no style have the default one.
                const auto isDefault = tag.attribute("default");
                if (isParagraphStyle && isDefault && (*isDefault == "1" || *isDefault == "true" || *isDefault == "on"))
                    styles.defaultParagraph = id;
            }
        } else if (tag.name.ends_with("Change")) {
            // The style as it was before a tracked change.
            m_current = tag.isEmpty ? m_current : nullptr;
            m_inRunDefaults = m_inRunDefaults && tag.isEmpty;
        } else if (tag.name == "rPrDefault") {
            m_inRunDefaults = !tag.isEmpty;
        } else if (m_inRunDefaults && tag.name == "rFonts") {
            styles.defaultFont = keptFont(tag);
        } else if (m_inRunDefaults && hiddenIn(tag)) {
            styles.defaultHidden = hiddenIn(tag);
        } else if (m_current) {
            readStyleProperty(tag);
        }
        return m_texts.hasRoom();
    }

    Styles styles;

private:
    void readStyleProperty(const Tag &tag)
    {
        if (tag.name == "basedOn")
            m_current->basedOn = m_texts.kept(nameIn(tag, "val"));
        else if (tag.name == "pPr")
            m_inParagraphProperties = !tag.isEmpty;
        else if (m_inParagraphProperties && tag.name == "numId")
            m_current->numId = tag.number("val");
        else if (m_inParagraphProperties && tag.name == "ilvl")
            m_current->level = levelNumber(tag, "val");
        else if (!m_inParagraphProperties && tag.name == "rFonts")
            m_current->font = keptFont(tag);
        else if (!m_inParagraphProperties && hiddenIn(tag))
            m_current->hidden = hiddenIn(tag);
    }

    std::optional<QString> keptFont(const Tag &tag)
    {
        std::optional<QString> font = fontIn(tag);
        return font ? std::optional(m_texts.kept(std::move(*font))) : std::nullopt;
    }

    KeptTexts m_texts;
    Style *m_current = nullptr;
    bool m_inParagraphProperties = false;
    bool m_inRunDefaults = false;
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
        readDefinition(tag);
        return m_texts.hasRoom();
    }

    Lists lists;

private:
    void readDefinition(const Tag &tag)
    {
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
            m_abstract->styleLink = m_texts.kept(nameIn(tag, "val"));
        } else if (tag.name == "lvl") {
            const auto number = levelNumber(tag, "ilvl");
            ListLevels *levels = m_instance && m_overriddenLevel ? &m_instance->levelOverrides
                : m_abstract                                     ? &m_abstract->levels
                                                                 : nullptr;
            m_level = levels && number ? &(*levels)[size_t(*number)].emplace() : nullptr;
            // A level that gives no start begins at 0.
            if (m_level)
                m_level->start = 0;
        } else if (m_level) {
            readLevelProperty(tag);
        }
    }

    void readLevelProperty(const Tag &tag)
    {
        if (tag.name == "start") {
            m_level->start = tag.number("val").value_or(1);
        } else if (tag.name == "numFmt") {
            // A custom format comes with a standard one as its fallback.
            if (const QString format = tag.text("val"); format != u"custom")
                m_level->format = m_texts.kept(format);
        } else if (tag.name == "lvlText") {
            m_level->text = m_texts.kept(ListLevel::fromMarkup(tag.text("val")));
        } else if (tag.name == "suff") {
            const QString suffix = tag.text("val");
            // A tab only reaches the paragraph's indent, which plain text does not have.
            m_level->suffix = suffix == u"nothing" ? QString() : u" "_s;
        } else if (tag.name == "pStyle") {
            m_level->style = m_texts.kept(nameIn(tag, "val"));
        } else if (tag.name == "isLgl") {
            m_level->legal = tag.isOn();
        } else if (tag.name == "rFonts") {
            const QString font = nameIn(tag, "ascii");
            m_level->font = m_texts.kept(font.isEmpty() ? nameIn(tag, "hAnsi") : font);
        } else if (tag.name == "lvlRestart") {
            m_level->restartLimit = tag.number("val");
        }
    }

    KeptTexts m_texts;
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
            const Style &definition = found->second;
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
        : m_root(root),
          m_styles(styles),
          m_lists(lists, styles),
          m_numbersNotes(numbersNotes),
          m_budget(mostCharacters),
          m_longestBlankRun(2 * (mostCharacters + 1)) // a line end may take two
    {}

    const QString &text() const { return m_text; }

    /// The text of a chunk of another format that the story shows in place, by its relationship.
    std::function<QString(const QString &relationship)> chunkText;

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
                addReference(tag);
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
    /// The headers and footers that the sections name, in reading order, each once.
    std::vector<PartReference> references;
    /// The text of each note of a notes part.
    std::map<int, QString> notes;

private:
    /// Text comes a step of the part at a time, so the reader stops soon after it has enough.
    void addText(std::string_view text, bool hasEntities)
    {
        if (m_inInstruction && !m_fields.empty() && m_fields.back().instruction.size() < longestFieldInstruction)
            m_fields.back().instruction += hasEntities ? unescaped(text) : utf8(text);
        if (m_inText && m_isShown && !text.empty() && !m_budget.isSpent(m_text)) {
            const QString piece = hasEntities ? unescaped(text) : utf8(text);
            add(m_symbolFont.isEmpty() ? piece : symbolText(m_symbolFont, piece));
        }
    }

    /// The budget counts white space only once text follows it, and no NULs, so a run of them is kept only as far as
    /// it could be shown: longer, it would show the same, and could take all that a part inflates to.
    void add(QStringView piece)
    {
        qsizetype kept = 0;
        for (qsizetype index = 0; index < piece.size(); ++index) {
            const QChar character = piece[index];
            const bool isShown = !character.isNull() && (!character.isSpace() || m_blankRun++ < m_longestBlankRun);
            if (!isShown) {
                m_text += piece.sliced(kept, index - kept);
                kept = index + 1;
            } else if (!character.isSpace()) {
                m_blankRun = 0;
            }
        }
        m_text += piece.sliced(kept);
    }

    void add(QChar character) { add(QStringView(&character, 1)); }

    /// A section names the headers and footers that it shares with the one before again.
    void addReference(const Tag &tag)
    {
        QString id = nameIn(tag, "id");
        if (size_t(m_referenced.size()) < mostDefinitions && !m_referenced.contains(id)) {
            m_referenced.insert(id);
            references.push_back({tag.name == "headerReference", std::move(id)});
        }
    }

    void openElement(const Tag &tag)
    {
        const auto name = tag.name;
        if (m_skippedDepth > 0 || isSkippedElement(name)) {
            // A paragraph's mark deleted with its text joins it to the next.
            if (m_inParagraphProperties && m_skippedDepth == 0 && (name == "del" || name == "moveFrom")
                && !m_paragraphs.empty())
                m_paragraphs.back().markDeleted = true;
            ++m_skippedDepth;
        } else if (name == "headerReference" || name == "footerReference") {
            addReference(tag);
        } else if (name == "p") {
            DamagedDocument::unless(m_paragraphs.size() < deepestParagraphNesting);
            m_paragraphs.push_back({m_text.size()});
        } else if (name == "txbxContent" && !m_text.isEmpty() && !m_text.endsWith(u'\n')) {
            // A box floats beside the paragraph that holds it and starts a line of its own.
            add(u'\n');
        } else if ((name == "footnote" || name == "endnote") && !m_numbersNotes) {
            m_noteId = tag.number("id");
            m_noteStart = m_text.size();
        } else if (name == "pPr") {
            m_inParagraphProperties = true;
        } else if (m_inParagraphProperties) {
            readParagraphProperty(tag);
        } else if (name == "r") {
            m_runFont.reset();
            m_runStyle.clear();
            m_runHidden.reset();
        } else if (name == "rFonts") {
            m_runFont = fontIn(tag);
        } else if (name == "rStyle") {
            m_runStyle = nameIn(tag, "val");
        } else if (const std::optional<bool> hidden = hiddenIn(tag)) {
            m_runHidden = hidden;
        } else if (name == "fldChar" || name == "instrText" || name == "fldSimple") {
            readField(tag);
        } else if (name == "altChunk") {
            addChunk(tag);
        } else if (name == "t") {
            m_inText = true;
            m_isShown = isShown();
            setRunFont();
        } else if (name == "tab" || name == "ptab") {
            addShown(u'\t');
        } else if (name == "br" || name == "cr") {
            addShown(u'\n');
        } else if (name == "noBreakHyphen") {
            addShown(u'-');
        } else if (name == "sym" && isShown()) {
            addSymbol(tag);
        } else if ((name == "footnoteReference" || name == "endnoteReference") && m_numbersNotes && isShown()) {
            addMark(name == "footnoteReference" ? NoteKind::footnote : NoteKind::endnote, tag.number("id"));
        }
    }

    /// Hidden text, and the result of a field that shows its instruction's text in its place, are left out.
    void addShown(QChar character)
    {
        if (isShown())
            add(character);
    }

    bool closeElement(std::string_view name)
    {
        m_inText = false;
        m_inInstruction = false;
        if (m_skippedDepth > 0) {
            --m_skippedDepth;
        } else if (name == "pPr" && m_inParagraphProperties) {
            m_inParagraphProperties = false;
            // A list's number is set as its paragraph's mark is.
            if (!m_paragraphs.empty() && !m_paragraphs.back().markDeleted && !isMarkHidden(m_paragraphs.back())) {
                const Paragraph &paragraph = m_paragraphs.back();
                add(m_lists.label(paragraph.style, paragraph.numId, paragraph.level));
            }
        } else if (name == "p" && !m_paragraphs.empty()) {
            const Paragraph paragraph = std::move(m_paragraphs.back());
            m_paragraphs.pop_back();
            const bool isEmpty = m_text.size() == paragraph.start;
            // A paragraph whose mark is hidden runs on into the next, as Word shows it.
            if (!(paragraph.markDeleted && isEmpty) && !paragraph.dropCap && m_text.size() != m_boxEnd
                && !isMarkHidden(paragraph))
                add(u'\n');
        } else if (name == "fldSimple") {
            endField();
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
            paragraph.style = nameIn(tag, "val");
        else if (tag.name == "numId")
            paragraph.numId = tag.number("val");
        else if (tag.name == "ilvl")
            paragraph.level = levelNumber(tag, "val");
        else if (tag.name == "framePr")
            paragraph.dropCap = tag.attribute("dropCap").value_or("none") != "none";
        else if (const std::optional<bool> hidden = hiddenIn(tag))
            paragraph.markHidden = hidden;
    }

    /// Whether the content of the current run shows: neither hidden nor in the result of a field that shows its
    /// instruction's text in its place.
    bool isShown() const
    {
        static const QString noStyle;
        return m_replacedResults == 0
            && !m_styles.isHidden(m_runHidden, m_runStyle, m_paragraphs.empty() ? noStyle : m_paragraphs.back().style);
    }

    /// A field is its instruction, then its result: marked by characters of its own, or given whole.
    void readField(const Tag &tag)
    {
        if (tag.name == "instrText") {
            m_inInstruction = !tag.isEmpty;
        } else if (tag.name == "fldSimple") {
            beginField();
            if (!m_fields.empty()) {
                m_fields.back().instruction = tag.text("instr").left(longestFieldInstruction);
                showFieldText();
            }
        } else if (const auto type = tag.attribute("fldCharType"); type == "begin") {
            beginField();
        } else if (type == "separate" && !m_fields.empty() && m_overflowingFields == 0) {
            showFieldText();
        } else if (type == "end") {
            if (!m_fields.empty() && m_overflowingFields == 0 && !m_fields.back().inResult)
                showFieldText();
            endField();
        }
    }

    void beginField()
    {
        if (m_fields.size() < deepestFieldNesting && m_overflowingFields == 0)
            m_fields.push_back({});
        else
            ++m_overflowingFields;
    }

    void endField()
    {
        if (m_overflowingFields > 0) {
            --m_overflowingFields;
        } else if (!m_fields.empty()) {
            m_replacedResults -= m_fields.back().replacesResult ? 1 : 0;
            m_fields.pop_back();
        }
    }

    /// The instruction has ended: a field that shows text of its instruction shows it in place of its result.
    void showFieldText()
    {
        Field &field = m_fields.back();
        if (field.inResult)
            return;
        field.inResult = true;
        const std::optional<QString> text = fieldText(field.instruction);
        field.instruction.clear();
        if (!text)
            return;
        if (isShown())
            add(*text);
        field.replacesResult = true;
        ++m_replacedResults;
    }

    /// A chunk stands between paragraphs.
    void addChunk(const Tag &tag)
    {
        if (!chunkText || !isShown())
            return;
        const QString text = chunkText(nameIn(tag, "id")).trimmed();
        if (text.isEmpty())
            return;
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            add(u'\n');
        add(text);
        add(u'\n');
    }

    /// Text set in a symbol font is what the font draws: the run's own font, or else its character style's, its
    /// paragraph style's or the document's.
    void setRunFont()
    {
        const QString font =
            m_styles.fontOf(m_runFont, m_runStyle, m_paragraphs.empty() ? QString() : m_paragraphs.back().style);
        m_symbolFont = isSymbolFont(font) ? font : QString();
    }

    /// A character inserted from a symbol font, which Word keeps as the font and the code.
    void addSymbol(const Tag &tag)
    {
        const auto code = tag.attribute("char");
        quint16 value = 0;
        if (code && std::from_chars(code->data(), code->data() + code->size(), value, 16).ec == std::errc())
            add(symbolCharacter(nameIn(tag, "font"), value));
    }

    void addMark(NoteKind kind, std::optional<int> id)
    {
        if (!id)
            return;
        int &count = kind == NoteKind::footnote ? m_footnoteCount : m_endnoteCount;
        count = std::min(count + 1, 1'000'000'000);
        const QString label = noteMark(kind, count);
        if (marks.size() < mostDefinitions)
            marks.push_back({kind, *id, label});
        add(label);
    }

    struct Paragraph {
        qsizetype start;
        bool markDeleted = false;
        QString style;
        std::optional<int> numId;
        std::optional<int> level;
        bool dropCap = false;           // Holds the first letter of the paragraph that follows.
        std::optional<bool> markHidden; // as its own properties say
    };

    bool isMarkHidden(const Paragraph &paragraph) const
    {
        static const QString noStyle;
        return m_styles.hidesAny ? m_styles.isHidden(paragraph.markHidden, noStyle, paragraph.style)
                                 : paragraph.markHidden.value_or(false);
    }

    struct Field {
        QString instruction; // as far as it is kept
        bool inResult = false;
        bool replacesResult = false;
    };

    std::string_view m_root;
    const Styles &m_styles;
    ListLabels m_lists;
    bool m_numbersNotes;
    TextBudget m_budget;
    qsizetype m_longestBlankRun;
    qsizetype m_blankRun = 0; // at the end of the text
    QString m_text;
    std::vector<Paragraph> m_paragraphs;
    qsizetype m_skippedDepth = 0;
    qsizetype m_boxEnd = -1;
    bool m_inParagraphProperties = false;
    bool m_inText = false;
    bool m_isShown = true; // the current text
    bool m_inInstruction = false;
    std::vector<Field> m_fields;      // that the story is in, outermost first
    size_t m_overflowingFields = 0;   // nested deeper than those kept
    int m_replacedResults = 0;        // of the fields above
    std::optional<bool> m_runHidden;  // as the current run's own properties say
    std::optional<QString> m_runFont; // that the current run's own properties name
    QString m_runStyle;
    QString m_symbolFont; // of the current run, if it is set in one
    std::optional<int> m_noteId;
    qsizetype m_noteStart = 0;
    int m_footnoteCount = 0;
    int m_endnoteCount = 0;
    QSet<QString> m_referenced;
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
        const QString id = m_texts.kept(nameIn(tag, "Id"));
        relationships[id] = {
            m_texts.kept(type.mid(type.lastIndexOf(u'/') + 1)), m_texts.kept(resolved(tag.text("Target")))};
        return m_texts.hasRoom();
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
    KeptTexts m_texts;
};

class Package {
public:
    /// Each part is read from the archive opened once: opening it reads the whole list of its files.
    explicit Package(QByteArrayView archive) : m_archive(loadPlugin<ZipReader>(u"Zip"_s).open(archive)) {}

    /// Null if the archive has no part of that name.
    std::unique_ptr<ArchivedFile> open(const char *name) { return m_archive ? m_archive->open(name) : nullptr; }

    /// Passes a part besides the main one to the handler; false if it is missing or was read before. What it takes is
    /// taken from what the side parts share. Throws DamagedDocument.
    template <typename Handler> bool readSidePart(const QString &name, Handler &handler, bool mayEndAnywhere)
    {
        if (name.isEmpty() || !m_readSideParts.insert({name, true}).second)
            return false;
        const std::unique_ptr<ArchivedFile> part = open(name.toUtf8().constData());
        if (part)
            scanPart(*part, m_sideBytesLeft, handler, mayEndAnywhere);
        return bool(part);
    }

    /// A part besides the main one, to be read a step at a time, each step taken from what the side parts share
    /// (takeSideBytes); null if it is missing or was read before.
    std::unique_ptr<ArchivedFile> openSidePart(const QString &name)
    {
        if (name.isEmpty() || !m_readSideParts.insert({name, true}).second)
            return nullptr;
        return open(name.toUtf8().constData());
    }

    /// Throws DamagedDocument once the side parts have taken more than they share.
    void takeSideBytes(qsizetype bytes)
    {
        m_sideBytesLeft -= bytes;
        DamagedDocument::unless(m_sideBytesLeft >= 0);
    }

private:
    std::unique_ptr<ZipArchive> m_archive;
    qsizetype m_sideBytesLeft = maximumSidePartBytes;
    std::map<QString, bool> m_readSideParts;
};

/// A damaged side part costs only its own text.
template <typename Reader> std::optional<Reader> definitions(Package &package, const QString &name, Reader reader)
{
    try {
        return package.readSidePart(name, reader, true) ? std::optional(std::move(reader)) : std::nullopt;
    } catch (const DamagedDocument &) {
        return std::nullopt;
    }
}

/// The same for definitions given whole.
template <typename Reader> std::optional<Reader> definitions(QByteArrayView markup, qsizetype stepBytes, Reader reader)
{
    MarkupInMemory part(markup, stepBytes);
    qsizetype bytesLeft = markup.size();
    try {
        scanPart(part, bytesLeft, reader, true);
        return reader;
    } catch (const DamagedDocument &) {
        return std::nullopt;
    }
}

/// A web page in the encoding that the HTML reader finds for it: its mark of byte order, the character set that its
/// headers name, the page's own, or that of a text file. A character that a beginning cuts is left out.
QString decodedPage(QByteArrayView bytes, const QByteArray &charset)
{
    return QStringDecoder(htmlEncoding(bytes, charset).constData())(bytes);
}

struct PageText {
    QString text;
    bool isWhole; // of the page, which a message may hold whole before its end
};

/// The text of a web page, or of one saved whole as a MIME message, given whole or as its beginning; none for a
/// chunk of any other kind.
PageText webPageText(QByteArrayView bytes, bool isWhole, qsizetype mostCharacters)
{
    std::optional<SavedPage> page;
    if (isMimeMessage(bytes))
        page = savedPage(bytes, isWhole);
    else
        page = SavedPage{bytes.toByteArray(), {}, isWhole};
    if (!page)
        return {{}, isWhole};
    const QString html = decodedPage(page->html, page->charset);
    if (!html.trimmed().startsWith(u'<'))
        return {{}, true};
    // The page's blocks are paragraphs of the document, without the white space that the page's tags leave.
    QStringList lines =
        htmlText(html, mostCharacters, page->isWhole ? HtmlExtent::whole : HtmlExtent::beginning).split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return {lines.join(u'\n'), page->isWhole};
}

/// A chunk that the document shows in place; a damaged one costs only its own text.
QString chunkText(Package &package, const QString &name, qsizetype mostCharacters)
{
    try {
        const std::unique_ptr<ArchivedFile> part = package.openSidePart(name);
        if (!part)
            return {};
        QByteArray bytes;
        for (qsizetype tried = firstChunkBytes;;) {
            const std::optional<QByteArrayView> step = part->next();
            DamagedDocument::unless(step.has_value());
            package.takeSideBytes(step->size());
            const QByteArrayView kept = step->first(std::min(step->size(), largestChunkBytes - bytes.size()));
            bytes += kept;
            const bool isWhole = step->isEmpty();
            if (isWhole || bytes.size() >= std::min(tried, largestChunkBytes)) {
                PageText page = webPageText(bytes, isWhole, mostCharacters);
                if (page.isWhole || bytes.size() >= largestChunkBytes || TextBudget(mostCharacters).isSpent(page.text))
                    return page.text;
                tried *= chunkGrowth;
            }
        }
    } catch (const DamagedDocument &) {
        return {};
    }
}

QString storyText(Package &package, const QString &name, std::string_view root, const Lists &lists,
    const Styles &styles, qsizetype mostCharacters)
{
    WordMarkupReader reader(root, lists, styles, false, mostCharacters);
    try {
        return package.readSidePart(name, reader, false) ? reader.text().trimmed() : QString();
    } catch (const DamagedDocument &) {
        return {};
    }
}

QString documentText(Package &package, const char *mainName, ArchivedFile &main, qsizetype mostCharacters)
{
    const QString name = QString::fromLatin1(mainName);
    const QString folder = name.section(u'/', 0, -2);
    const auto relations =
        definitions(package, folder + u"/_rels/"_s + name.section(u'/', -1) + u".rels"_s, RelationshipsReader(folder));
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

    auto styles = definitions(package, target(u"styles"_s), StylesReader());
    if (styles)
        styles->styles.inheritProperties();
    const auto lists = definitions(package, target(u"numbering"_s), ListsReader());
    const Styles &knownStyles = styles ? styles->styles : noStyles;
    const Lists &knownLists = lists ? lists->lists : noLists;

    WordMarkupReader body("document", knownLists, knownStyles, true, mostCharacters);
    body.chunkText = [&](const QString &id) {
        const auto relationship = relationships.find(id);
        return relationship == relationships.end() ? QString()
                                                   : chunkText(package, relationship->second.target, mostCharacters);
    };
    qsizetype mainBytesLeft = maximumMarkupBytes;
    scanPart(main, mainBytesLeft, body, false);
    const QString &bodyText = body.text();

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
        const QString text = storyText(package, relationship->second.target, reference.isHeader ? "hdr" : "ftr",
            knownLists, knownStyles, mostCharacters);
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
                package.readSidePart(target(isFootnote ? u"footnotes"_s : u"endnotes"_s), *notes, false);
            } catch (const DamagedDocument &) {
            }
        }
        if (const auto note = notes->notes.find(mark.id); note != notes->notes.end()) {
            noteTexts.append(note->second.isEmpty() ? mark.label : mark.label + u' ' + note->second);
            allNotes += noteTexts.last() + u'\n';
        }
    }

    return storiesText(headers, bodyText, noteTexts, footers);
}

} // namespace

QString docxText(QByteArrayView archive, qsizetype mostCharacters)
{
    // A document that a password protects is an archive encrypted in a compound file, beside what opens it.
    if (CompoundFile::isCompoundFile(archive)) {
        const CompoundFile file(archive);
        if (file.holds(u"EncryptionInfo") && file.holds(u"EncryptedPackage"))
            throw RefusedDocument(RefusedDocument::Kind::passwordProtected);
        throw DamagedDocument();
    }
    Package package(archive);
    for (const char *name : mainPartNames) {
        if (const std::unique_ptr<ArchivedFile> part = package.open(name))
            return documentText(package, name, *part, mostCharacters);
    }
    throw DamagedDocument();
}

QString wordMarkupText(QByteArrayView xml, qsizetype mostCharacters, qsizetype stepBytes)
{
    return numberedMarkupText(xml, {}, {}, mostCharacters, stepBytes);
}

QString numberedMarkupText(
    QByteArrayView xml, QByteArrayView numbering, QByteArrayView styles, qsizetype mostCharacters, qsizetype stepBytes)
{
    const auto lists = definitions(numbering, stepBytes, ListsReader());
    auto knownStyles = definitions(styles, stepBytes, StylesReader());
    if (knownStyles)
        knownStyles->styles.inheritProperties();
    WordMarkupReader reader(
        "document", lists ? lists->lists : noLists, knownStyles ? knownStyles->styles : noStyles, true, mostCharacters);
    MarkupInMemory part(xml, stepBytes);
    qsizetype bytesLeft = xml.size();
    scanPart(part, bytesLeft, reader, false);
    return reader.text();
}
