#include "Services/Documents/Formats/RtfText.h"

#include "Services/Documents/Formats/CodePage.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr qsizetype maximumGroupDepth = 512;
constexpr qsizetype maximumFonts = 32'768;
constexpr int defaultCharset = 1;
constexpr qsizetype longestUndecodedRun = 4096;

/// Groups that hold something other than body text without being marked "\*".
const std::unordered_set<std::string_view> skippedDestinations = {
    "colortbl",
    "fldinst",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "listtable",
    "listoverridetable",
    "nonshppict",
    "objdata",
    "pict",
    "revtbl",
    "stylesheet",
    "tc",
    "xe",
};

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

class RtfReader {
public:
    RtfReader(QByteArrayView bytes, qsizetype mostCharacters)
        : m_rest(bytes.data(), size_t(bytes.size())), m_budget(mostCharacters)
    {}

    QString read()
    {
        DamagedDocument::unless(m_rest.starts_with("{\\rtf"));
        do {
            if (m_budget.isSpent(m_text))
                break;
            switch (const char c = take(1).front()) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
                break;
            default:
                addRawByte(c);
            }
        } while (!m_outerGroups.isEmpty());
        flushBytes();
        return m_text;
    }

private:
    enum class Destination { body, fontTable, skipped };

    /// What a group inherits from the one around it.
    struct Group {
        Destination destination = Destination::body;
        std::optional<int> font;
        int fallbackLength = 1;
        bool deleted = false;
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
        m_outerGroups.append(m_group);
        m_fallbackLeft = 0;
    }

    void closeGroup()
    {
        flushBytes();
        m_group = m_outerGroups.takeLast();
        m_fallbackLeft = 0;
    }

    void readControl()
    {
        const auto word = take(size_t(std::ranges::find_if_not(m_rest, isLetter) - m_rest.begin()));
        if (word.empty())
            return applySymbol(take(1).front());

        const auto number = readNumber();
        if (m_rest.starts_with(' '))
            take(1);
        applyWord(word, number);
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
            return addCharacter(u'-');
        case '*':
            m_group.destination = Destination::skipped;
            return;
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
            addCharacter(char16_t(number.value_or(0)));
            m_fallbackLeft = m_group.fallbackLength;
        } else if (word == "uc") {
            m_group.fallbackLength = count;
        } else if (word == "deleted") {
            m_group.deleted = number != 0;
        } else if (const auto named = namedCharacters.find(word); named != namedCharacters.end()) {
            addCharacter(named->second);
        } else if (skippedDestinations.contains(word)) {
            m_group.destination = Destination::skipped;
        } else {
            applyFontWord(word, count);
        }
    }

    /// Fonts matter only because each may have a code page of its own.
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
        } else if (word == "plain") {
            flushBytes();
            m_group.font.reset();
            m_group.deleted = false;
        } else if (word == "fcharset") {
            DamagedDocument::unless(m_fontCodePages.size() + m_fontsOfOtherCharacterSets.size() < maximumFonts);
            const int font = m_group.font.value_or(m_defaultFont);
            if (const auto codePage = charsetCodePages.find(number); codePage != charsetCodePages.end())
                m_fontCodePages.insert(font, codePage->second);
            else if (number != defaultCharset)
                m_fontsOfOtherCharacterSets.insert(font);
        }
    }

    /// Whether the next character belongs in the text; uses up one fallback character if any is due.
    bool acceptsCharacter()
    {
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return false;
        }
        return m_group.destination == Destination::body && !m_group.deleted;
    }

    /// Bytes are gathered first, since a Chinese character takes two of them.
    void addByte(char byte)
    {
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
        if (!beginsPair(byte))
            return addByte(byte);
        const bool accepted = acceptsCharacter();
        addPair(accepted, byte, readRawTrail());
    }

    /// A writer that escapes the first byte of a character writes the second as "\'hh", as a control symbol where it
    /// is a backslash or a brace, or raw.
    void addEscapedByte(char byte)
    {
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
            trail = readRawTrail();
        }
        addPair(accepted, byte, trail);
    }

    std::optional<char> readRawTrail()
    {
        skipLineBreaks();
        if (m_rest.empty() || !isTrailByte(codePage(), uchar(m_rest.front())))
            return std::nullopt;
        return take(1).front();
    }

    /// Line breaks are no part of the text, even between the two bytes of a character.
    void skipLineBreaks()
    {
        while (m_rest.starts_with('\r') || m_rest.starts_with('\n'))
            m_rest.remove_prefix(1);
    }

    /// A pair is one character: where its first byte is left out, so is its second.
    void addPair(bool accepted, char lead, std::optional<char> trail)
    {
        if (accepted) {
            m_bytes += lead;
            if (trail)
                m_bytes += *trail;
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

    int currentFont() const { return m_group.font.value_or(m_defaultFont); }

    int codePage() const
    {
        return m_fontCodePages.value(currentFont(), m_ansiCodePage.value_or(m_characterSetCodePage));
    }

    void addCharacter(QChar character)
    {
        if (!acceptsCharacter())
            return;
        flushBytes();
        m_text += character;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        m_text += decodeCodePage(m_bytes, codePage());
        m_bytes.resize(0);
    }

    std::string_view m_rest;
    Group m_group;
    QList<Group> m_outerGroups;
    QHash<int, int> m_fontCodePages;
    /// Fonts of a character set other than the default one that has no code page here, read a byte at a time.
    QSet<int> m_fontsOfOtherCharacterSets;
    /// "\ansicpg" outranks the character set, wherever each stands.
    std::optional<int> m_ansiCodePage;
    int m_characterSetCodePage = westernCodePage;
    int m_defaultFont = 0;
    int m_fallbackLeft = 0;
    QByteArray m_bytes;
    QString m_text;
    TextBudget m_budget;
};

} // namespace

QString rtfText(QByteArrayView bytes, qsizetype mostCharacters)
{
    return RtfReader(bytes, mostCharacters).read();
}
