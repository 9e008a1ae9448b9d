/*
 * Takes tags apart and turns escaped bytes into text, for the scanner and its handlers. Tag and
 * its attribute lookup only make views into the bytes they are given, so a Tag must not outlive
 * the handler's call; text() and unescaped() make copies. A broken entity throws, while an
 * attribute that is missing or malformed comes back as nothing. charactersEnd() and
 * characterStart() tell the scanner how much of a step can be handed on now.
 */
#include "Services/Documents/Formats/MarkupScanner.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, char32_t>, 5> namedEntities = {
    {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}}};

// Takes the name without its ampersand and semicolon: "amp", "#65" and "#x41" give "&", "A" and
// "A".
char32_t entityCharacter(std::string_view name)
{
    for (const auto &[known, character] : namedEntities) {
        if (name == known)
            return character;
    }
    DamagedDocument::unless(name.starts_with('#') && name.size() <= longestEntityBytes);
    const bool isHex = name.starts_with("#x");
    name.remove_prefix(isHex ? 2 : 1);
    // from_chars leaves this untouched when it finds no digits or the number overflows, so such a
    // reference becomes the replacement character. A number that is read but lies past U+10FFFF
    // throws instead.
    quint32 code = QChar::ReplacementCharacter;
    std::from_chars(name.data(), name.data() + name.size(), code, isHex ? 16 : 10);
    DamagedDocument::unless(code <= QChar::LastValidCodePoint);
    return code;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// The first character from `from` on that is wanted; a search for a set of characters looks each one up in it.
template <typename Wanted> size_t findFirst(std::string_view text, size_t from, Wanted wanted)
{
    for (; from < text.size(); ++from) {
        if (wanted(text[from]))
            return from;
    }
    return std::string_view::npos;
}

// Returns what precedes the delimiter and moves the caller's view past it; a missing delimiter is
// damage.
std::string_view cutAt(std::string_view &text, std::string_view delimiter)
{
    const size_t end = text.find(delimiter);
    DamagedDocument::unless(end != std::string_view::npos);
    const auto before = text.substr(0, end);
    text.remove_prefix(end + delimiter.size());
    return before;
}

} // namespace

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// What an entity yields is not scanned again, so "&amp;lt;" gives "&lt;" and not "<".
QString unescaped(std::string_view escaped)
{
    QString text;
    while (escaped.find('&') != std::string_view::npos) {
        text += utf8(cutAt(escaped, "&"));
        text += QStringView(QChar::fromUcs4(entityCharacter(cutAt(escaped, ";"))));
    }
    return text + utf8(escaped);
}

// "w:p/" gives the name "p" and isEmpty, "/w:p" the name "p" and isEnd.
Tag::Tag(std::string_view tag) : whole(tag)
{
    isEnd = tag.starts_with('/');
    isEmpty = tag.ends_with('/');
    name = tag.substr(isEnd ? 1 : 0);
    name = name.substr(0, findFirst(name, 0, [](char c) { return isSpace(c) || c == '/'; }));
    if (const size_t colon = findFirst(name, 0, [](char c) { return c == ':'; }); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
}

std::optional<std::string_view> Tag::attribute(std::string_view wanted) const
{
    // The attributes follow the first white space. Without any, findFirst() gives npos, which
    // substr() would throw on, hence the min().
    std::string_view rest = whole.substr(std::min(whole.size(), findFirst(whole, 0, isSpace)));
    while (true) {
        const size_t start = findFirst(rest, 0, [](char c) { return !isSpace(c); });
        const size_t equals = rest.find('=', start);
        if (start == std::string_view::npos || equals == std::string_view::npos)
            return std::nullopt;
        std::string_view key = rest.substr(start, equals - start);
        // White space may stand before the equals sign. If the key is blank, npos + 1 wraps to 0
        // and leaves it empty.
        key = key.substr(0, key.find_last_not_of(" \t\r\n") + 1);
        if (const size_t colon = key.find(':'); colon != std::string_view::npos)
            key.remove_prefix(colon + 1);
        const size_t open = findFirst(rest, equals, [](char c) { return c == '"' || c == '\''; });
        if (open == std::string_view::npos)
            return std::nullopt;
        // Only the quote that opened the value closes it, so the other kind may stand inside.
        const size_t close = rest.find(rest[open], open + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        if (key == wanted)
            return rest.substr(open + 1, close - open - 1);
        rest.remove_prefix(close + 1);
    }
}

QString Tag::text(std::string_view wanted) const
{
    const auto value = attribute(wanted);
    return value ? unescaped(*value) : QString();
}

// Reads the digits at the front and ignores what follows, so "12pt" is 12; no digits, or a number
// too large for an int, gives nothing.
std::optional<int> Tag::number(std::string_view wanted) const
{
    const auto value = attribute(wanted);
    int number = 0;
    if (!value || std::from_chars(value->data(), value->data() + value->size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

bool Tag::isOn() const
{
    const auto value = attribute("val");
    return !value || (*value != "0" && *value != "false" && *value != "off");
}

// "a &am" is cut at 2, so that "&am" waits for the bytes that finish it.
size_t charactersEnd(std::string_view characters)
{
    // An entity ends at its semicolon; one that has run past the longest name cannot end well however it goes on.
    if (const size_t entity = characters.rfind('&'); entity != std::string_view::npos
        && characters.find(';', entity) == std::string_view::npos
        && characters.size() - entity - 1 <= longestEntityBytes)
        return entity;
    return characterStart(characters, characters.size());
}

// For "é", the bytes C3 A9, with `end` between them, C3 announces two bytes where one is there,
// and the cut moves to before C3. A complete character leaves `end` as it is.
size_t characterStart(std::string_view text, size_t end)
{
    // Back over the bytes that continue a character to the one that begins it, and before that if it goes on past
    // the end.
    size_t lead = end;
    // Stops after four bytes, so a long run of stray continuation bytes costs no more than a short
    // one.
    while (lead > 0 && end - lead < 4 && (uchar(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    // No lead byte comes before these, so there is no character to wait for.
    if (lead == 0)
        return end;
    const auto first = uchar(text[lead - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return lead - 1 + length > end ? lead - 1 : end;
}
