#include "Services/Documents/Formats/DocxText.h"

#include "Core/Literals.h"
#include "Platform/Plugin.h"
#include "Services/Documents/Formats/DamagedDocument.h"
#include "Services/Documents/Formats/ZipReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

using namespace std::string_view_literals;

constexpr qsizetype maximumMarkupBytes = 64 * 1024 * 1024;

/// Some web editors write the second name.
constexpr std::array mainPartNames = {"word/document.xml", "word/document2.xml"};

/// Paragraph properties define tab stops as "tab" elements; the others repeat text or hold removed text.
constexpr std::array skippedElements = {"pPr"sv, "Fallback"sv, "del"sv, "moveFrom"sv};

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

/// Reads the markup in one pass and keeps no element stack, attributes or declared entities: a general XML
/// parser can be made to spend unbounded time or memory on each of those.
class WordMarkupReader {
public:
    explicit WordMarkupReader(QByteArrayView xml) : m_rest(xml.data(), size_t(xml.size())) {}

    QString read()
    {
        while (!m_finished) {
            const auto characters = takeUntil("<");
            if (m_inText)
                addCharacters(characters);

            if (takePrefix("!--"))
                takeUntil("-->");
            else if (takePrefix("![CDATA["))
                addLiteral(takeUntil("]]>"));
            else
                applyTag(takeTag());
        }
        return m_text;
    }

private:
    static std::string_view cutAt(std::string_view &text, std::string_view delimiter)
    {
        const size_t end = text.find(delimiter);
        DamagedDocument::unless(end != std::string_view::npos);
        const auto before = text.substr(0, end);
        text.remove_prefix(end + delimiter.size());
        return before;
    }

    std::string_view takeUntil(std::string_view delimiter) { return cutAt(m_rest, delimiter); }

    bool takePrefix(std::string_view prefix)
    {
        const bool found = m_rest.starts_with(prefix);
        if (found)
            m_rest.remove_prefix(prefix.size());
        return found;
    }

    /// Up to the closing bracket, which does not count inside a quoted value.
    std::string_view takeTag()
    {
        char quote = 0;
        for (size_t end = 0; end < m_rest.size(); ++end) {
            const char c = m_rest[end];
            if (quote) {
                quote = c == quote ? '\0' : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                const auto tag = m_rest.substr(0, end);
                m_rest.remove_prefix(end + 1);
                return tag;
            }
        }
        throw DamagedDocument();
    }

    void applyTag(std::string_view tag)
    {
        const bool isEndTag = tag.starts_with('/');
        auto name = tag.substr(isEndTag ? 1 : 0);
        name = name.substr(0, name.find_first_of(" \t\r\n/"));
        if (const size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);

        if (!isEndTag)
            openElement(name);
        if (isEndTag || tag.ends_with('/'))
            closeElement(name);
    }

    void openElement(std::string_view name)
    {
        if (m_skippedDepth > 0 || std::ranges::find(skippedElements, name) != skippedElements.end())
            ++m_skippedDepth;
        else if (name == "t")
            m_inText = true;
        else if (name == "tab" || name == "ptab")
            m_text += u'\t';
        else if (name == "br" || name == "cr")
            m_text += u'\n';
        else if (name == "noBreakHyphen")
            m_text += u'-';
    }

    void closeElement(std::string_view name)
    {
        m_inText = false;
        if (m_skippedDepth > 0)
            --m_skippedDepth;
        else if (name == "p")
            m_text += u'\n';
        else if (name == "document")
            m_finished = true;
    }

    void addCharacters(std::string_view escaped)
    {
        while (escaped.find('&') != std::string_view::npos) {
            addLiteral(cutAt(escaped, "&"));
            m_text += QStringView(QChar::fromUcs4(entityCharacter(cutAt(escaped, ";"))));
        }
        addLiteral(escaped);
    }

    void addLiteral(std::string_view utf8)
    {
        if (m_inText)
            m_text += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

    std::string_view m_rest;
    QString m_text;
    qsizetype m_skippedDepth = 0;
    bool m_inText = false;
    bool m_finished = false;
};

} // namespace

QString docxText(QByteArrayView archive)
{
    auto &zip = loadPlugin<ZipReader>(u"Zip"_s);
    for (const char *name : mainPartNames) {
        if (const std::optional<QByteArray> part = zip.read(archive, name, maximumMarkupBytes))
            return wordMarkupText(*part);
    }
    throw DamagedDocument();
}

QString wordMarkupText(QByteArrayView xml)
{
    return WordMarkupReader(xml).read();
}
