#include "Services/Documents/Formats/RtfText.h"

#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/ListNumbers.h"
#include "Services/Documents/Formats/Stories.h"
#include "Services/Documents/Formats/SymbolFonts.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr qsizetype maximumGroupDepth = 512;
constexpr qsizetype maximumFonts = 32'768;
constexpr int defaultCharset = 1;
constexpr qsizetype longestUndecodedRun = 4096;
constexpr qsizetype longestFontName = 256;

/// Groups that hold no text that a page shows, wherever they stand, besides those marked "\*" whose word the reader
/// does not know.
const std::unordered_set<std::string_view> skippedDestinations = {
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "colortbl",
    "fldinst",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "info",
    // The lists' definitions, which some writers put outside their tables too, where they show nothing.
    "leveltext",
    "levelnumbers",
    "lfolevel",
    "list",
    "listlevel",
    "listname",
    "listoverride",
    "listoverridetable",
    "listpicture",
    "listtable",
    "nonshppict",
    "objdata",
    "pict",
    "revtbl",
    // A shape's properties, and what it shows to readers that know no shapes, which repeats its text.
    "shprslt",
    "sp",
    "stylesheet",
    "tc",
    "xe",
};

enum class Story { body, header, footer, note };

const std::unordered_map<std::string_view, Story> storyDestinations = {
    {"header", Story::header},
    {"headerf", Story::header},
    {"headerl", Story::header},
    {"headerr", Story::header},
    {"footer", Story::footer},
    {"footerf", Story::footer},
    {"footerl", Story::footer},
    {"footerr", Story::footer},
    {"footnote", Story::note},
};

/// Groups that hold a shape or a drawing: none of their characters show, but their text boxes do.
const std::unordered_set<std::string_view> shapeDestinations = {"do", "shpinst"};
const std::unordered_set<std::string_view> boxDestinations = {"dptxbxtext", "shptxt"};

const std::unordered_map<std::string_view, char16_t> namedCharacters = {
    {"par", u'\n'},
    {"line", u'\n'},
    {"sect", u'\n'},
    {"page", u'\n'},
    {"cell", u'\n'},
    {"nestcell", u'\n'},
    {"tab", u'\t'},
    {"emdash", u'—'},
    {"endash", u'–'},
    {"bullet", u'•'},
    {"lquote", u'‘'},
    {"rquote", u'’'},
    {"ldblquote", u'“'},
    {"rdblquote", u'”'},
    {"emspace", u' '},
    {"enspace", u' '},
    {"qmspace", u' '},
};

/// The document's character set, which its "\ansicpg" may refine.
const std::unordered_map<std::string_view, int> characterSetCodePages = {
    {"ansi", westernCodePage},
    {"mac", 10000},
    {"pc", 437},
    {"pca", 850},
};

/// Character sets as "\fcharset" numbers them. The others follow the document's code page, though only a font of the
/// default one (1), or of none, writes characters of two bytes where that code page has them.
const std::unordered_map<int, int> charsetCodePages = {
    {77, 10000},
    {128, 932},
    {129, 949},
    {134, 936},
    {136, 950},
    {161, 1253},
    {162, 1254},
    {163, 1258},
    {177, 1255},
    {178, 1256},
    {186, 1257},
    {204, 1251},
    {222, 874},
    {238, 1250},
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isEscapedSymbol(char c)
{
    return c == '\\' || c == '{' || c == '}';
}

/// Text that holds a surrogate of a pair without the other, which `\u` can give, with U+FFFD in its place.
QString withPairedSurrogates(QString text)
{
    // Read without writing, which would copy the text.
    const QString &read = text;
    for (qsizetype index = 0; index < read.size(); ++index) {
        if (read[index].isHighSurrogate() && index + 1 < read.size() && read[index + 1].isLowSurrogate())
            ++index;
        else if (read[index].isSurrogate())
            text[index] = QChar::ReplacementCharacter;
    }
    return text;
}

class RtfReader {
public:
    RtfReader(QByteArrayView bytes, qsizetype mostCharacters)
        : m_rest(bytes.data(), size_t(bytes.size())),
          m_budget(mostCharacters),
          m_sidesBudget(mostCharacters),
          m_notesBudget(mostCharacters)
    {}

    QString read()
    {
        DamagedDocument::unless(m_rest.starts_with("{\\rtf"));
        do {
            if (m_budget.isSpent(m_text))
                break;
            const char c = take(1).front();
            if (c == '\r' || c == '\n')
                continue;
            const bool atGroupStart = std::exchange(m_atGroupStart, false);
            const bool starred = std::exchange(m_starred, false);
            switch (c) {
            case '{':
                openGroup();
                m_atGroupStart = true;
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl(atGroupStart, starred);
                break;
            default:
                addRawByte(c);
            }
        } while (!m_outerGroups.isEmpty());
        flushBytes();
        QStringList notes;
        if (!m_notes.isEmpty())
            notes.append(withPairedSurrogates(m_notes.chopped(1)));
        for (QStringList *stories : {&m_headers, &m_footers}) {
            for (QString &story : *stories)
                story = withPairedSurrogates(story);
        }
        return storiesText(m_headers, withPairedSurrogates(m_text), notes, m_footers);
    }

private:
    /// Whether the group's characters are text, name a font, or show nowhere. A shape's group shows none of its own,
    /// but the groups of its text boxes are text.
    enum class Destination { text, fontTable, skipped, shape };

    /// What a group inherits from the one around it.
    struct Group {
        Destination destination = Destination::text;
        Story story = Story::body;
        std::optional<int> font;
        int fallbackLength = 1;
        bool deleted = false;
        bool hidden = false;
        bool box = false;
        bool listText = false; // a list's number or bullet, as written for readers that do not count lists
    };

    /// A header, footer or note being read: where its text begins, and the depth of the group that holds it.
    struct OpenStory {
        Story story;
        qsizetype depth;
        qsizetype start;
    };

    std::string_view take(size_t count)
    {
        DamagedDocument::unless(count <= m_rest.size());
        const auto taken = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return taken;
    }

    void openGroup()
    {
        DamagedDocument::unless(m_outerGroups.size() < maximumGroupDepth);
        // The group may hold another story.
        flushBytes();
        m_outerGroups.append(m_group);
        m_fallbackLeft = 0;
    }

    void closeGroup()
    {
        flushBytes();
        const Group closed = m_group;
        m_group = m_outerGroups.takeLast();
        m_fallbackLeft = 0;
        if (closed.listText && !m_group.listText)
            endLabel(textOf(closed.story));
        if (closed.box && !m_group.box) {
            // It ends the line that it stands on too.
            QString &text = textOf(closed.story);
            if (!text.isEmpty() && !text.endsWith(u'\n'))
                text += u'\n';
            m_boxEnd = {closed.story, text.size()};
        }
        if (m_openStory && m_outerGroups.size() < m_openStory->depth)
            endStory();
    }

    /// "\*" before a group's first word marks a destination to skip where the reader does not know the word.
    void readControl(bool atGroupStart, bool starred)
    {
        const auto word = take(size_t(std::ranges::find_if_not(m_rest, isLetter) - m_rest.begin()));
        if (word.empty()) {
            const char symbol = take(1).front();
            if (symbol == '*')
                m_starred = atGroupStart;
            else
                applySymbol(symbol);
            return;
        }

        const auto number = readNumber();
        if (m_rest.starts_with(' '))
            take(1);
        if (starred && !isKnownDestination(word)) {
            flushBytes();
            m_group.destination = Destination::skipped;
        }
        applyWord(word, number);
    }

    static bool isKnownDestination(std::string_view word)
    {
        return skippedDestinations.contains(word) || storyDestinations.contains(word)
            || shapeDestinations.contains(word) || boxDestinations.contains(word);
    }

    std::optional<int> readNumber()
    {
        int number = 0;
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
        take(size_t(end - m_rest.data()));
        return error == std::errc() ? std::optional(number) : std::nullopt;
    }

    char readHexByte()
    {
        const auto digits = take(2);
        uchar byte = '?';
        std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
        return char(byte);
    }

    void applySymbol(char symbol)
    {
        switch (symbol) {
        case '\'':
            return addEscapedByte(readHexByte());
        case '\\':
        case '{':
        case '}':
            return addByte(symbol);
        case '\r':
        case '\n':
            return addCharacter(u'\n');
        case '~':
            return addCharacter(QChar::Nbsp);
        case '_':
            return addCharacter(u'\u2011'); // a hyphen that does not break
        default:
            return;
        }
    }

    void applyWord(std::string_view word, std::optional<int> number)
    {
        const int count = std::max(number.value_or(0), 0);
        if (word == "bin") {
            take(size_t(count));
        } else if (m_group.destination == Destination::skipped) {
            return;
        } else if (word == "u") {
            // Negative numbers stand for the upper half; what follows is for readers without Unicode.
            m_fallbackLeft = 0;
            addCode(char16_t(number.value_or(0)));
            m_fallbackLeft = m_group.fallbackLength;
        } else if (word == "uc") {
            m_group.fallbackLength = count;
        } else if (word == "deleted") {
            m_group.deleted = number != 0;
        } else if (word == "v") {
            m_group.hidden = number != 0;
        } else if (word == "par" && isAtBoxEnd()) {
            // A box's last paragraph ends the line that it stands on.
        } else if (word == "tab" && m_group.listText) {
            // A tab only reaches the paragraph's indent, which plain text does not have.
            addCharacter(u' ');
        } else if (const auto named = namedCharacters.find(word); named != namedCharacters.end()) {
            addCharacter(named->second);
        } else if (skippedDestinations.contains(word)) {
            flushBytes();
            m_group.destination = Destination::skipped;
        } else {
            if (!applyStoryWord(word))
                applyFontWord(word, count);
        }
    }

    /// Headers, footers, notes, their marks, and the text boxes of shapes and drawings.
    bool applyStoryWord(std::string_view word)
    {
        if (const auto story = storyDestinations.find(word); story != storyDestinations.end()) {
            beginStory(story->second);
        } else if (word == "ftnalt") {
            m_isEndnote = m_isEndnote || m_group.story == Story::note;
        } else if (word == "chftn") {
            // The body's mark of the note that follows it; the note's own copy shows nothing.
            if (m_group.story == Story::body && acceptsText()) {
                flushBytes();
                m_pendingMark = m_text.size();
            }
        } else if (shapeDestinations.contains(word)) {
            m_group.destination = Destination::shape;
        } else if (boxDestinations.contains(word)) {
            beginBox();
        } else if (word == "listtext" || word == "pntext") {
            flushBytes();
            m_group.listText = true;
            m_labelStart = textOf(m_group.story).size();
        } else {
            return false;
        }
        return true;
    }

    /// Fonts matter because each may have a code page of its own, or draw symbols.
    void applyFontWord(std::string_view word, int number)
    {
        if (word == "fonttbl") {
            m_group.destination = Destination::fontTable;
        } else if (const auto characterSet = characterSetCodePages.find(word);
            characterSet != characterSetCodePages.end()) {
            m_characterSetCodePage = characterSet->second;
        } else if (word == "ansicpg") {
            m_ansiCodePage = number;
        } else if (word == "deff") {
            m_defaultFont = number;
        } else if (word == "f") {
            flushBytes();
            m_group.font = number;
            m_fontName.clear();
        } else if (word == "plain") {
            flushBytes();
            m_group.font.reset();
            m_group.deleted = false;
            m_group.hidden = false;
        } else if (word == "fcharset") {
            requireRoomForFont();
            const int font = m_group.font.value_or(m_defaultFont);
            if (const auto codePage = charsetCodePages.find(number); codePage != charsetCodePages.end())
                m_fontCodePages.insert(font, codePage->second);
            else if (number != defaultCharset)
                m_fontsOfOtherCharacterSets.insert(font);
        }
    }

    void requireRoomForFont() const
    {
        DamagedDocument::unless(
            m_fontCodePages.size() + m_fontsOfOtherCharacterSets.size() + m_symbolFonts.size() < maximumFonts);
    }

    /// A font's name ends with a semicolon; only those of symbol fonts are kept.
    void addFontNameByte(char byte)
    {
        if (byte != ';') {
            if (m_fontName.size() < longestFontName)
                m_fontName += byte;
            return;
        }
        const QString name = QString::fromLatin1(m_fontName).trimmed();
        m_fontName.clear();
        if (isSymbolFont(name)) {
            requireRoomForFont();
            m_symbolFonts.insert(m_group.font.value_or(m_defaultFont), name);
        }
    }

    /// A story of its own begins in the body; one within another shows nothing.
    void beginStory(Story story)
    {
        flushBytes();
        if (m_group.story != Story::body || m_group.destination != Destination::text) {
            m_group.destination = Destination::skipped;
            return;
        }
        m_group.story = story;
        m_isEndnote = false;
        m_openStory = OpenStory{story, m_outerGroups.size(), textOf(story).size()};
    }

    /// Keeps a header or footer once, and numbers a note whose mark the body shows.
    void endStory()
    {
        const OpenStory story = *std::exchange(m_openStory, std::nullopt);
        QString &text = textOf(story.story);
        const QString content = text.mid(story.start).trimmed();
        text.truncate(story.start);
        if (story.story == Story::note)
            return endNote(content);
        QSet<QString> &kept = story.story == Story::header ? m_keptHeaders : m_keptFooters;
        if (!content.isEmpty() && !kept.contains(content)) {
            kept.insert(content);
            (story.story == Story::header ? m_headers : m_footers).append(content);
            text += content + u'\n';
        }
    }

    void endNote(const QString &content)
    {
        QString mark;
        if (m_pendingMark) {
            const NoteKind kind = m_isEndnote ? NoteKind::endnote : NoteKind::footnote;
            int &count = kind == NoteKind::footnote ? m_footnoteCount : m_endnoteCount;
            count = std::min(count + 1, 1'000'000'000);
            mark = noteMark(kind, count);
            m_text.insert(std::min(*m_pendingMark, m_text.size()), mark);
            m_pendingMark.reset();
        }
        const QString note = mark.isEmpty() || content.isEmpty() ? mark + content : mark + u' ' + content;
        if (!note.isEmpty() && !m_notesBudget.isSpent(m_notes))
            m_notes += note + u'\n';
    }

    /// A list's number or bullet as Word shows it: without the spaces that a writer puts before it, and a bullet at a
    /// code of a symbol font whose font it leaves to the list's definition as the Word readers draw it.
    void endLabel(QString &text)
    {
        const qsizetype start = std::min(m_labelStart, text.size());
        qsizetype spaces = 0;
        while (start + spaces < text.size() && text[start + spaces] == u' ')
            ++spaces;
        const QString label = visibleBullets(text.sliced(start + spaces));
        text.truncate(start);
        text += label;
    }

    /// A box floats beside the paragraph that holds it and starts a line of its own.
    void beginBox()
    {
        flushBytes();
        m_group.destination = Destination::text;
        m_group.box = true;
        const QString &text = textOf(m_group.story);
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            addCharacter(u'\n');
    }

    bool isAtBoxEnd()
    {
        flushBytes();
        return m_boxEnd.first == m_group.story && m_boxEnd.second == textOf(m_group.story).size();
    }

    QString &textOf(Story story)
    {
        switch (story) {
        case Story::header:
        case Story::footer:
            return m_sides;
        case Story::note:
            return m_notes;
        default:
            return m_text;
        }
    }

    /// Headers and footers together, and the notes, each have what is asked of the whole text.
    bool storyHasRoom()
    {
        switch (m_group.story) {
        case Story::header:
        case Story::footer:
            return !m_sidesBudget.isSpent(m_sides);
        case Story::note:
            return !m_notesBudget.isSpent(m_notes);
        default:
            return true;
        }
    }

    bool acceptsText()
    {
        return m_group.destination == Destination::text && !m_group.deleted && !m_group.hidden && storyHasRoom();
    }

    /// Whether the next character belongs in the text; uses up one fallback character if any is due.
    bool acceptsCharacter()
    {
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return false;
        }
        return acceptsText();
    }

    /// Bytes are gathered first, since a Chinese character takes two of them.
    void addByte(char byte)
    {
        if (m_group.destination == Destination::fontTable && m_fallbackLeft == 0)
            return addFontNameByte(byte);
        if (!acceptsCharacter())
            return;
        m_bytes += byte;
        // A long run is decoded in parts, so that the text shows when it has enough; a part ends after an ASCII
        // byte, which no character of a code page read here continues.
        if (m_bytes.size() >= longestUndecodedRun && uchar(byte) < 0x80)
            flushBytes();
    }

    /// A writer of raw text leaves the second byte of a character as it is, even a backslash or a brace.
    void addRawByte(char byte)
    {
        if (addSymbolByte(byte))
            return;
        if (!beginsPair(byte))
            return addByte(byte);
        const bool accepted = acceptsCharacter();
        addPair(accepted, byte, readRawTrail(true));
    }

    /// A writer that escapes the first byte of a character writes the second as "\'hh", as a control symbol where it
    /// is a backslash or a brace, or as a plain character; what begins a control word or a group is no part of it.
    void addEscapedByte(char byte)
    {
        if (addSymbolByte(byte))
            return;
        if (!beginsPair(byte))
            return addByte(byte);
        const bool accepted = acceptsCharacter();
        skipLineBreaks();
        std::optional<char> trail;
        if (m_rest.starts_with("\\'")) {
            take(2);
            trail = readHexByte();
        } else if (m_rest.size() >= 2 && m_rest.front() == '\\' && isEscapedSymbol(m_rest[1])
            && isTrailByte(codePage(), uchar(m_rest[1]))) {
            trail = take(2).back();
        } else {
            trail = readRawTrail(false);
        }
        addPair(accepted, byte, trail);
    }

    std::optional<char> readRawTrail(bool mayBeSyntax)
    {
        skipLineBreaks();
        if (m_rest.empty() || !isTrailByte(codePage(), uchar(m_rest.front()))
            || (!mayBeSyntax && isEscapedSymbol(m_rest.front())))
            return std::nullopt;
        return take(1).front();
    }

    /// Line breaks are no part of the text, even between the two bytes of a character.
    void skipLineBreaks()
    {
        while (m_rest.starts_with('\r') || m_rest.starts_with('\n'))
            m_rest.remove_prefix(1);
    }

    /// A pair is one character: where its first byte is left out, so is its second. A first byte alone is none.
    void addPair(bool accepted, char lead, std::optional<char> trail)
    {
        if (accepted && trail) {
            m_bytes += lead;
            m_bytes += *trail;
        } else if (accepted) {
            appendCharacter(QChar::ReplacementCharacter);
        } else if (trail && m_fallbackLeft > 0) {
            --m_fallbackLeft;
        }
    }

    /// Whether a byte begins a character of two bytes in the current font.
    bool beginsPair(char byte) const
    {
        if (uchar(byte) < 0x80)
            return false;
        const int font = currentFont();
        const bool oneByte = !m_fontCodePages.contains(font) && m_fontsOfOtherCharacterSets.contains(font);
        return !oneByte && isLeadByte(codePage(), uchar(byte));
    }

    /// A byte of a symbol font is a code of its own table, one byte a character.
    bool addSymbolByte(char byte)
    {
        if (uchar(byte) < 0x20 || m_group.destination == Destination::fontTable)
            return false;
        const auto font = m_symbolFonts.constFind(currentFont());
        if (font == m_symbolFonts.cend())
            return false;
        if (acceptsCharacter())
            addText(symbolCharacter(*font, uchar(byte)));
        return true;
    }

    /// A character that "\u" gives, in a symbol font the character that the font draws at that code.
    void addCode(char16_t code)
    {
        if (!acceptsCharacter())
            return;
        const auto font = m_symbolFonts.constFind(currentFont());
        if (font == m_symbolFonts.cend())
            appendCharacter(QChar(code));
        else
            addText(symbolCharacter(*font, code));
    }

    int currentFont() const { return m_group.font.value_or(m_defaultFont); }

    int codePage() const
    {
        return m_fontCodePages.value(currentFont(), m_ansiCodePage.value_or(m_characterSetCodePage));
    }

    void addCharacter(QChar character)
    {
        if (acceptsCharacter())
            appendCharacter(character);
    }

    void appendCharacter(QChar character)
    {
        flushBytes();
        textOf(m_group.story) += character;
    }

    void addText(QStringView text)
    {
        flushBytes();
        textOf(m_group.story) += text;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        textOf(m_group.story) += decodeCodePage(m_bytes, codePage());
        m_bytes.resize(0);
    }

    std::string_view m_rest;
    Group m_group;
    QList<Group> m_outerGroups;
    bool m_atGroupStart = false;
    bool m_starred = false;
    QHash<int, int> m_fontCodePages;
    /// Fonts of a character set other than the default one that has no code page here, read a byte at a time.
    QSet<int> m_fontsOfOtherCharacterSets;
    QHash<int, QString> m_symbolFonts;
    QByteArray m_fontName; // of the font table's current font, as far as it is read
    /// "\ansicpg" outranks the character set, wherever each stands.
    std::optional<int> m_ansiCodePage;
    int m_characterSetCodePage = westernCodePage;
    int m_defaultFont = 0;
    int m_fallbackLeft = 0;
    QByteArray m_bytes;
    QString m_text; // the body's
    TextBudget m_budget;
    QString m_sides; // the headers and footers kept, and the one being read
    TextBudget m_sidesBudget;
    QString m_notes; // each note kept on a line of its own, and the one being read
    TextBudget m_notesBudget;
    std::optional<OpenStory> m_openStory;
    QStringList m_headers;
    QStringList m_footers;
    QSet<QString> m_keptHeaders;
    QSet<QString> m_keptFooters;
    std::optional<qsizetype> m_pendingMark; // where the body shows the mark of the note that follows
    bool m_isEndnote = false;
    int m_footnoteCount = 0;
    int m_endnoteCount = 0;
    std::pair<Story, qsizetype> m_boxEnd{Story::body, -1};
    qsizetype m_labelStart = 0; // of the list's number or bullet being read
};

} // namespace

QString rtfText(QByteArrayView bytes, qsizetype mostCharacters)
{
    return RtfReader(bytes, mostCharacters).read();
}
