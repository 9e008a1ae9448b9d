#pragma once

#include "Services/Documents/Formats/DamagedDocument.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

/// A tag of more than this is damage. The longest that Word writes, a shape's drawing kept in an attribute for older
/// readers, takes some hundreds of kilobytes.
constexpr size_t longestTagBytes = size_t{4} << 20;

/// No entity has a longer name: a character's number takes at most 8 bytes ("#x10FFFF"), a few zeros before it aside.
constexpr size_t longestEntityBytes = 32;

QString utf8(std::string_view text);

/// Text with its entities replaced. Throws DamagedDocument at an entity that is unknown or unfinished.
QString unescaped(std::string_view escaped);

/// One tag, its brackets taken off.
struct Tag {
    std::string_view name; // without its namespace prefix
    std::string_view whole;
    bool isEnd = false;
    bool isEmpty = false;

    explicit Tag(std::string_view tag);

    /// The value of the attribute of that local name, still escaped; found in one pass over the tag.
    std::optional<std::string_view> attribute(std::string_view wanted) const;

    QString text(std::string_view wanted) const;
    std::optional<int> number(std::string_view wanted) const;
    /// An on-off property: present means on, unless its value says otherwise.
    bool isOn() const;
};

/// Where a step of characters may be cut: before an entity that the next step may finish, and before a character of
/// several bytes that it may.
size_t charactersEnd(std::string_view characters);
/// The same for text without entities, up to `end`.
size_t characterStart(std::string_view text, size_t end);

/// Reads markup in one pass, a step at a time, and keeps no element stack, attribute table or declared entities: a
/// general XML parser can be made to spend unbounded time or memory on each of those. An attribute is looked up in
/// its tag when wanted. Of the bytes it keeps only what a step leaves unfinished: a tag (of at most longestTagBytes),
/// or the last few bytes of a comment, a CDATA section, an entity or a character.
///
/// The handler sees each tag, and the characters between tags and the text of each CDATA section in as many pieces as
/// the steps make, none of which splits an entity or a character. It ends the pass by returning false from tag().
template <typename Handler> class MarkupScanner {
public:
    explicit MarkupScanner(Handler &handler) : m_handler(handler) {}

    /// Reads the next bytes; false once the handler has ended the pass.
    bool read(std::string_view bytes)
    {
        if (m_isEnded)
            return false;
        std::string_view rest = bytes;
        if (!m_held.empty()) {
            m_held.append(bytes);
            rest = m_held;
        }
        scan(rest);
        if (m_held.empty())
            m_held.assign(rest);
        else
            m_held.erase(0, m_held.size() - rest.size());
        // A long tag leaves room that the steps after it do not need.
        if (m_held.capacity() > 2 * (m_held.size() + bytes.size()))
            m_held.shrink_to_fit();
        return !m_isEnded;
    }

    /// The bytes have ended. Unless the handler ended the pass before, that is damage, except between two tags of
    /// markup that may end anywhere.
    void end(bool mayEndAnywhere) const
    {
        DamagedDocument::unless(m_isEnded || (mayEndAnywhere && m_place == Place::characters));
    }

private:
    enum class Place { characters, bracket, comment, literal, tag };

    void scan(std::string_view &rest)
    {
        using namespace std::string_view_literals;
        while (!m_isEnded) {
            switch (m_place) {
            case Place::characters: {
                // Tags mostly follow one another at once.
                const size_t bracket = rest.starts_with('<') ? 0 : rest.find('<');
                const size_t end = bracket == std::string_view::npos ? charactersEnd(rest) : bracket;
                if (end > 0)
                    m_handler.characters(rest.substr(0, end));
                if (bracket == std::string_view::npos) {
                    rest.remove_prefix(end);
                    return;
                }
                rest.remove_prefix(bracket + 1);
                m_place = Place::bracket;
                break;
            }
            case Place::bracket:
                if (rest.starts_with("!--")) {
                    rest.remove_prefix(3);
                    m_place = Place::comment;
                } else if (rest.starts_with("![CDATA[")) {
                    rest.remove_prefix(8);
                    m_place = Place::literal;
                } else if ("!--"sv.starts_with(rest) || "![CDATA["sv.starts_with(rest)) {
                    return; // the next step tells which
                } else {
                    m_place = Place::tag;
                    m_tagScanned = 0;
                    m_quote = 0;
                }
                break;
            case Place::comment:
                if (const size_t end = rest.find("-->"); end != std::string_view::npos) {
                    rest.remove_prefix(end + 3);
                    m_place = Place::characters;
                    break;
                }
                rest.remove_prefix(rest.size() - std::min<size_t>(rest.size(), 2));
                return;
            case Place::literal:
                if (const size_t end = rest.find("]]>"); end != std::string_view::npos) {
                    m_handler.literal(rest.substr(0, end));
                    rest.remove_prefix(end + 3);
                    m_place = Place::characters;
                    break;
                }
                if (const size_t end = characterStart(rest, rest.size() - std::min<size_t>(rest.size(), 2))) {
                    m_handler.literal(rest.substr(0, end));
                    rest.remove_prefix(end);
                }
                return;
            case Place::tag:
                if (!scanTag(rest))
                    return;
                break;
            }
        }
    }

    /// Hands on the tag that `rest` begins with, if it ends there; false if it does not yet.
    bool scanTag(std::string_view &rest)
    {
        // Up to the closing bracket, which does not count inside a quoted value.
        size_t end = m_tagScanned;
        for (; end < rest.size(); ++end) {
            const char c = rest[end];
            if (m_quote)
                m_quote = c == m_quote ? '\0' : m_quote;
            else if (c == '"' || c == '\'')
                m_quote = c;
            else if (c == '>')
                break;
        }
        DamagedDocument::unless(end <= longestTagBytes);
        if (end == rest.size()) {
            m_tagScanned = end;
            return false;
        }
        const Tag tag(rest.substr(0, end));
        m_place = Place::characters;
        m_isEnded = !m_handler.tag(tag);
        rest.remove_prefix(end + 1);
        return true;
    }

    Handler &m_handler;
    std::string m_held; // what the last step left unfinished
    Place m_place = Place::characters;
    size_t m_tagScanned = 0; // of the unfinished tag, with the quote that it is in
    char m_quote = 0;
    bool m_isEnded = false;
};
