#include "Design/Markdown/InlineMarkdown.h"

#include "Design/TextLines.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <md4c.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using Style = InlineText::Span::Style;

// md4c has no inline-only mode. A form feed is white space to it but no line end, so a text that is wrapped in form
// feeds and has them for line breaks is always one paragraph, with its spaces intact.
constexpr QChar lineBreak = u'\f';

// Counts as a letter while parsing and is taken out again.
constexpr QChar padding = u'\x01';

/// As `contains(u"**")`, which compares at every character: a star is found many characters at a time.
bool holdsDoubleStar(QStringView text)
{
    for (qsizetype at = text.indexOf(u'*'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'*', at + 1)) {
        if (text[at + 1] == u'*')
            return true;
    }
    return false;
}

/// The characters below 128 that may begin inline markup, an entity or an address, or that parsing drops or changes:
/// the controls but the line feed.
constexpr auto mayBeMarkup = [] {
    std::array<bool, 128> marks{};
    for (char16_t control = 0; control < 0x20; ++control)
        marks[control] = control != u'\n';
    for (const char16_t mark : std::u16string_view(u"\\`*_~[]!<>&"))
        marks[mark] = true;
    return marks;
}();

/// The characters that `isPlain` passes over at once when none of them needs a closer look.
constexpr qsizetype plainBlock = 64;

/// Whether the character may be one that `isPlain` refuses: a control but the line feed, a character of
/// `mayBeMarkup`, a colon, or half of a surrogate pair. It compares only, bitwise with no early way out and in as many
/// bits as a character has, so that the compiler asks eight characters at once and more.
constexpr std::uint16_t needsACloserLook(char16_t character)
{
    const auto is = [character](char16_t mark) { return std::uint16_t(character == mark); };
    return std::uint16_t((std::uint16_t(character < 0x20) & std::uint16_t(character != u'\n')) | is(u'\\') | is(u'`')
        | is(u'*') | is(u'_') | is(u'~') | is(u'[') | is(u']') | is(u'!') | is(u'<') | is(u'>') | is(u'&') | is(u':')
        | std::uint16_t((character & 0xF800) == 0xD800));
}
static_assert([] {
    for (char16_t character = 0; character < 0x80; ++character) {
        if (mayBeMarkup[character] && needsACloserLook(character) == 0)
            return false;
    }
    return true;
}());

/// Whether md4c would give the text back as it is, which for a long text saves most of the time that it takes to
/// show: it starts with a letter, so it is no list or heading, ends with no blank, and holds no character that can
/// begin inline markup, an entity or an address (a colon before a slash), nor one that parsing drops or changes (a
/// surrogate without its other half).
bool isPlain(QStringView source)
{
    if (source.isEmpty() || !source.front().isLetter() || source.back().isSpace())
        return false;
    const char16_t *characters = source.utf16();
    const qsizetype size = source.size();
    for (qsizetype at = 0; at < size;) {
        // Most blocks hold nothing that needs a closer look, which the compiler asks of many characters at once.
        const qsizetype end = std::min(size, at + plainBlock);
        std::uint16_t doubtful = 0;
        for (qsizetype index = at; index < end; ++index)
            doubtful |= needsACloserLook(characters[index]);
        if (doubtful == 0) {
            at = end;
            continue;
        }
        for (; at < end; ++at) {
            const char16_t character = characters[at];
            if (character < 0x80) {
                if (mayBeMarkup[character] || (character == u':' && at + 1 < size && characters[at + 1] == u'/'))
                    return false;
            } else if (QChar::isSurrogate(character)) {
                if (!QChar::isHighSurrogate(character) || at + 1 == size || !QChar::isLowSurrogate(characters[at + 1]))
                    return false;
                ++at;
            }
        }
    }
    return true;
}

// CommonMark wants a space between a letter and stars that touch punctuation, and Chinese has no spaces:
// "**重点：**内容" would show its stars.
QString withPaddedStars(QString text)
{
    static const QRegularExpression closing(R"((?<=[\p{P}\p{S}])(?<![*\\])\*\*(?=\p{Han}))");
    static const QRegularExpression opening(R"((?<=\p{Han})\*\*(?=[\p{P}\p{S}])(?!\*))");
    static const QRegularExpression afterWideMark(R"((?<=[：，。；！？）”」】])\*\*(?=[\p{L}\p{N}]))");
    const QString stars = "**";
    if (!holdsDoubleStar(text))
        return text;
    return text.replace(closing, padding + stars)
        .replace(afterWideMark, padding + stars)
        .replace(opening, stars + padding);
}

QString decoded(MD_TEXTTYPE type, const MD_CHAR *bytes, MD_SIZE size)
{
    if (type == MD_TEXT_NULLCHAR)
        return QChar(QChar::ReplacementCharacter);
    QString text = QString::fromUtf8(bytes, size).remove(padding);
    return type == MD_TEXT_ENTITY ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString decoded(const MD_ATTRIBUTE &attribute)
{
    QString text;
    const MD_OFFSET *offsets = attribute.substr_offsets;
    for (int i = 0; offsets[i] < attribute.size; ++i)
        text += decoded(attribute.substr_types[i], attribute.text + offsets[i], offsets[i + 1] - offsets[i]);
    return text;
}

std::optional<Style> styleOf(MD_SPANTYPE type)
{
    switch (type) {
    case MD_SPAN_EM:
        return Style::emphasis;
    case MD_SPAN_STRONG:
        return Style::strong;
    case MD_SPAN_CODE:
        return Style::code;
    case MD_SPAN_DEL:
        return Style::strikethrough;
    case MD_SPAN_A:
        return Style::link;
    default:
        return std::nullopt;
    }
}

// Receives md4c's callbacks.
struct Collector {
    InlineText result;
    QList<qsizetype> openSpans;

    // Without the leading form feed.
    int position() const { return int(result.text.size()) - 1; }

    static int enterSpan(MD_SPANTYPE type, void *detail, void *context)
    {
        auto &self = *static_cast<Collector *>(context);
        if (const auto style = styleOf(type)) {
            const QString address =
                type == MD_SPAN_A ? decoded(static_cast<MD_SPAN_A_DETAIL *>(detail)->href) : QString();
            self.openSpans.append(self.result.spans.size());
            self.result.spans.append({.style = *style, .start = self.position(), .address = address});
        }
        return 0;
    }

    static int leaveSpan(MD_SPANTYPE type, void *, void *context)
    {
        auto &self = *static_cast<Collector *>(context);
        if (styleOf(type) && !self.openSpans.isEmpty()) {
            InlineText::Span &span = self.result.spans[self.openSpans.takeLast()];
            span.length = self.position() - span.start;
        }
        return 0;
    }

    static int addText(MD_TEXTTYPE type, const MD_CHAR *bytes, MD_SIZE size, void *context)
    {
        static_cast<Collector *>(context)->result.text += decoded(type, bytes, size);
        return 0;
    }

    static int ignoreBlock(MD_BLOCKTYPE, void *, void *) { return 0; }
};

} // namespace

InlineText parseInline(const QString &source)
{
    static constexpr MD_PARSER parser{
        .abi_version = 0,
        .flags = MD_FLAG_NOHTML | MD_FLAG_STRIKETHROUGH | MD_FLAG_PERMISSIVEURLAUTOLINKS,
        .enter_block = Collector::ignoreBlock,
        .leave_block = Collector::ignoreBlock,
        .enter_span = Collector::enterSpan,
        .leave_span = Collector::leaveSpan,
        .text = Collector::addText,
        .debug_log = nullptr,
        .syntax = nullptr,
    };
    if (isPlain(source))
        return {.text = source};
    QString line = withPaddedStars(source).remove(u'\r');
    ui::replaceCharacters(line, u'\n', lineBreak);
    const QByteArray bytes = QString(lineBreak + line + lineBreak).toUtf8();

    Collector collector;
    QString &text = collector.result.text;
    if (md_parse(bytes.constData(), MD_SIZE(bytes.size()), &parser, &collector) != 0 || text.size() < 2)
        return {.text = source};
    text = text.sliced(1, text.size() - 2);
    ui::replaceCharacters(text, lineBreak, u'\n');
    return collector.result;
}
