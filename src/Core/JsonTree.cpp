#include "Core/JsonTree.h"

#include "Core/JsonReader.h"
#include "Core/Literals.h"

#include <QtEndian>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace json {

namespace {

constexpr size_t deepestNesting = 128;
/// Bounds the memory: a value that is written in two bytes becomes a node of forty.
constexpr size_t mostValues = 4'000'000;

/// Gathers the nodes of a text as the parser finds them.
class TreeBuilder {
public:
    TreeBuilder(std::string_view source, std::pmr::memory_resource *memory) : m_source(source), m_memory(memory) {}

    const Node &root() const { return m_open.front(); }

    void beginContainer() { add({}); }
    void endObject(size_t size) { close<Node::Object>(size); }
    void endArray(size_t size) { close<Node::Array>(size); }
    void key(std::string_view text) { m_key = kept(text); }
    void string(std::string_view text) { add(kept(text)); }
    void integer(std::int64_t number) { add(number); }
    void boolean(bool flag) { add(flag); }
    void null() { add({}); }

    void number(double number)
    {
        if (!std::isfinite(number))
            throw DecodingError(u"number out of range"_s);
        add(number);
    }

private:
    void add(const decltype(Node::value) &value)
    {
        if (++m_valueCount > mostValues)
            throw DecodingError(u"too many values"_s);
        m_open.push_back({std::exchange(m_key, {}), value});
    }

    /// Moves the last `size` nodes into the one before them.
    template <class Container> void close(size_t size)
    {
        const std::span<const Node> children = kept(std::span<const Node>(m_open).last(size));
        m_open.resize(m_open.size() - size);
        m_open.back().value = Container{children};
    }

    /// A text of the source is borrowed, and one that was unescaped is copied.
    std::string_view kept(std::string_view text)
    {
        const bool liesInSource = std::less_equal()(m_source.data(), text.data())
            && std::less()(text.data(), std::to_address(m_source.end()));
        if (liesInSource || text.empty())
            return text;
        const std::span<const char> copy = kept<char>(text);
        return {copy.data(), copy.size()};
    }

    template <class T> std::span<const T> kept(std::span<const T> items)
    {
        T *copy = std::pmr::polymorphic_allocator<T>(m_memory).allocate(items.size());
        std::uninitialized_copy(items.begin(), items.end(), copy);
        return {copy, items.size()};
    }

    std::string_view m_source;
    std::pmr::memory_resource *m_memory;
    /// The containers that have not ended, each followed by its children so far.
    std::vector<Node> m_open;
    std::string_view m_key;
    size_t m_valueCount = 0;
};

/// What a byte starts or is within a text.
enum class ByteKind : std::uint8_t { plain, quote, backslash, control, lead, invalid };

constexpr std::array<ByteKind, 256> byteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (size_t byte = 0; byte < kinds.size(); ++byte) {
        if (byte < 0x20)
            kinds[byte] = ByteKind::control;
        else if (byte == '"')
            kinds[byte] = ByteKind::quote;
        else if (byte == '\\')
            kinds[byte] = ByteKind::backslash;
        else if (byte >= 0xC2 && byte <= 0xF4)
            kinds[byte] = ByteKind::lead;
        else if (byte >= 0x80)
            kinds[byte] = ByteKind::invalid;
    }
    return kinds;
}();

/// Strict JSON: one value, with nothing but whitespace around it, texts in well-formed UTF-8 and escapes that make
/// whole characters. Boost.JSON's parser took most of a long reply's decoding on a text with an escape, such as the
/// line breaks of a job's description, since from there on it handles the text a byte at a time and checks each
/// character of Chinese apart. Here a text is read in runs up to its next quote, backslash or non-ASCII byte.
class Parser {
public:
    Parser(std::string_view text, TreeBuilder &builder)
        : m_begin(text.data()), m_at(text.data()), m_end(text.data() + text.size()), m_builder(builder)
    {}

    void parse()
    {
        skipSpace();
        value(0);
        skipSpace();
        if (m_at != m_end)
            fail();
    }

private:
    [[noreturn]] void fail() const { throw DecodingError(u"malformed JSON at byte %1"_s.arg(m_at - m_begin)); }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    void expect(char wanted)
    {
        if (m_at == m_end || *m_at != wanted)
            fail();
        ++m_at;
    }

    void literal(std::string_view word)
    {
        if (std::string_view(m_at, size_t(m_end - m_at)).substr(0, word.size()) != word)
            fail();
        m_at += word.size();
    }

    void value(size_t depth)
    {
        if (m_at == m_end)
            fail();
        switch (*m_at) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return m_builder.string(text());
        case 't':
            literal("true");
            return m_builder.boolean(true);
        case 'f':
            literal("false");
            return m_builder.boolean(false);
        case 'n':
            literal("null");
            return m_builder.null();
        default:
            return number();
        }
    }

    void object(size_t depth)
    {
        if (depth > deepestNesting)
            fail();
        ++m_at;
        m_builder.beginContainer();
        size_t size = 0;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return m_builder.endObject(size);
        }
        for (;; ++size) {
            if (m_at == m_end || *m_at != '"')
                fail();
            m_builder.key(text());
            skipSpace();
            expect(':');
            skipSpace();
            value(depth);
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            expect('}');
            return m_builder.endObject(size + 1);
        }
    }

    void array(size_t depth)
    {
        if (depth > deepestNesting)
            fail();
        ++m_at;
        m_builder.beginContainer();
        size_t size = 0;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return m_builder.endArray(size);
        }
        for (;; ++size) {
            value(depth);
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            expect(']');
            return m_builder.endArray(size + 1);
        }
    }

    static ByteKind kindOf(char byte) { return byteKinds[static_cast<unsigned char>(byte)]; }

    /// Past the bytes that need no second look, eight at a time: none below a space, no quote, no backslash and none
    /// beyond ASCII.
    void skipPlain()
    {
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        const auto hasZero = [](std::uint64_t word) { return (word - ones) & ~word & highs; };
        for (; m_end - m_at >= 8; m_at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_at, sizeof word);
            // A borrow can mark a byte after one that is marked rightly, never one before: the first mark is exact.
            const std::uint64_t marks =
                ((word - ones * 0x20) | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) | word) & highs;
            if (marks != 0) {
                m_at += std::countr_zero(qFromLittleEndian(marks)) / 8;
                return;
            }
        }
        while (m_at != m_end && kindOf(*m_at) == ByteKind::plain)
            ++m_at;
    }

    /// The text that starts at the quote under `m_at`, unescaped: in the source if it has no escape.
    std::string_view text()
    {
        const char *start = ++m_at;
        // With an escape, the text is copied, and this is where the source's next stretch to copy begins.
        const char *uncopied = nullptr;
        for (;;) {
            skipPlain();
            if (m_at == m_end)
                fail();
            switch (kindOf(*m_at)) {
            case ByteKind::quote:
                if (!uncopied) {
                    ++m_at;
                    return {start, size_t(m_at - 1 - start)};
                }
                m_unescaped.append(uncopied, size_t(m_at - uncopied));
                ++m_at;
                return m_unescaped;
            case ByteKind::lead:
                // Chinese comes in runs.
                do
                    skipCharacter();
                while (m_at != m_end && kindOf(*m_at) == ByteKind::lead);
                break;
            case ByteKind::backslash:
                if (uncopied)
                    m_unescaped.append(uncopied, size_t(m_at - uncopied));
                else
                    m_unescaped.assign(start, size_t(m_at - start));
                unescape();
                uncopied = m_at;
                break;
            default:
                fail();
            }
        }
    }

    /// Past one character of two to four bytes, as the standard allows them: none that another form could hold, and no
    /// half of a surrogate pair.
    void skipCharacter()
    {
        const auto lead = static_cast<unsigned char>(*m_at);
        const auto follows = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
        // Most of the plane of CJK and the common scripts, whose every continuation is allowed.
        if (lead >= 0xE1 && lead != 0xED && lead <= 0xEF) {
            if (m_end - m_at < 3 || !follows(m_at[1]) || !follows(m_at[2]))
                fail();
            m_at += 3;
            return;
        }
        const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
        if (m_end - m_at <= following)
            fail();
        for (int index = 1; index <= following; ++index) {
            const auto byte = static_cast<unsigned char>(m_at[index]);
            if (byte < (index == 1 ? low : 0x80) || byte > (index == 1 ? high : 0xBF))
                fail();
        }
        m_at += following + 1;
    }

    void unescape()
    {
        if (m_end - m_at < 2)
            fail();
        const char kind = m_at[1];
        m_at += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            m_unescaped += kind;
            return;
        case 'b':
            m_unescaped += '\b';
            return;
        case 'f':
            m_unescaped += '\f';
            return;
        case 'n':
            m_unescaped += '\n';
            return;
        case 'r':
            m_unescaped += '\r';
            return;
        case 't':
            m_unescaped += '\t';
            return;
        case 'u':
            break;
        default:
            m_at -= 2;
            fail();
        }
        char32_t character = hexQuad();
        if (character >= 0xDC00 && character <= 0xDFFF)
            fail();
        if (character >= 0xD800 && character <= 0xDBFF) {
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                fail();
            m_at += 2;
            const char32_t trailing = hexQuad();
            if (trailing < 0xDC00 || trailing > 0xDFFF)
                fail();
            character = 0x10000 + ((character - 0xD800) << 10) + (trailing - 0xDC00);
        }
        appendUtf8(character);
    }

    char32_t hexQuad()
    {
        if (m_end - m_at < 4)
            fail();
        char32_t value = 0;
        for (int index = 0; index < 4; ++index, ++m_at) {
            const char digit = *m_at;
            value <<= 4;
            if (digit >= '0' && digit <= '9')
                value |= char32_t(digit - '0');
            else if (digit >= 'a' && digit <= 'f')
                value |= char32_t(digit - 'a' + 10);
            else if (digit >= 'A' && digit <= 'F')
                value |= char32_t(digit - 'A' + 10);
            else
                fail();
        }
        return value;
    }

    void appendUtf8(char32_t character)
    {
        const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
        if (character < 0x80) {
            m_unescaped += byte(character);
        } else if (character < 0x800) {
            m_unescaped += byte(0xC0 | (character >> 6));
            m_unescaped += byte(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            m_unescaped += byte(0xE0 | (character >> 12));
            m_unescaped += byte(0x80 | ((character >> 6) & 0x3F));
            m_unescaped += byte(0x80 | (character & 0x3F));
        } else {
            m_unescaped += byte(0xF0 | (character >> 18));
            m_unescaped += byte(0x80 | ((character >> 12) & 0x3F));
            m_unescaped += byte(0x80 | ((character >> 6) & 0x3F));
            m_unescaped += byte(0x80 | (character & 0x3F));
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void digits()
    {
        if (m_at == m_end || !isDigit(*m_at))
            fail();
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }

    /// A whole number that fits in 64 bits is kept exactly; any other is the double nearest to its digits.
    void number()
    {
        const char *start = m_at;
        if (*m_at == '-')
            ++m_at;
        if (m_at != m_end && *m_at == '0')
            ++m_at;
        else
            digits();
        const char *wholeEnd = m_at;
        bool isWhole = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            digits();
            isWhole = false;
        }
        long exponent = 0;
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            const bool isNegative = m_at != m_end && *m_at == '-';
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            const char *exponentStart = m_at;
            digits();
            for (const char *digit = exponentStart; digit != m_at && exponent < 100'000; ++digit)
                exponent = exponent * 10 + (*digit - '0');
            exponent = isNegative ? -exponent : exponent;
            isWhole = false;
        }
        if (isWhole) {
            std::int64_t whole = 0;
            if (std::from_chars(start, m_at, whole).ec == std::errc())
                return m_builder.integer(whole);
        }
        double number = 0;
        if (std::from_chars(start, m_at, number).ec == std::errc::result_out_of_range) {
            // Too large is refused; too small is nought.
            const char *first = start + (*start == '-' ? 1 : 0);
            const long wholeDigits = *first == '0' ? 0 : long(wholeEnd - first);
            number = wholeDigits + exponent > 0 ? HUGE_VAL : (*start == '-' ? -0.0 : 0.0);
        }
        m_builder.number(number);
    }

    const char *m_begin;
    const char *m_at;
    const char *m_end;
    TreeBuilder &m_builder;
    /// The latest text that held an escape.
    std::string m_unescaped;
};

constexpr std::uint64_t highBits = 0x8080808080808080;

/// The number of UTF-16 units in well-formed UTF-8: one for each byte that starts a character, and two for one that
/// starts a character of four bytes.
qsizetype utf16Size(std::string_view utf8)
{
    const char *at = utf8.data();
    const char *const end = at + utf8.size();
    qsizetype continuations = 0, fourByteLeads = 0;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        // Each bit moved up within its byte: the top bit of a byte then holds the one below it.
        continuations += std::popcount(word & ~(word << 1) & highBits);
        fourByteLeads += std::popcount(word & (word << 1) & (word << 2) & (word << 3) & highBits);
    }
    for (; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        continuations += (byte & 0xC0) == 0x80;
        fourByteLeads += byte >= 0xF0;
    }
    return std::ssize(utf8) - continuations + fourByteLeads;
}

/// A text of well-formed UTF-8, as the parser leaves every text and key, made in one allocation of its exact size:
/// QString::fromUtf8 makes room for a unit a byte, which Chinese fills to a third, and checks every character again.
QString fromWellFormedUtf8(std::string_view utf8)
{
    // Qt drops a byte order mark at the start, and texts have always come out as Qt makes them.
    if (utf8.empty() || utf8.starts_with("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8.data(), std::ssize(utf8));
    const qsizetype size = utf16Size(utf8);
    if (size == std::ssize(utf8))
        return QString::fromLatin1(utf8.data(), size);
    QString text(size, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *at = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = at + utf8.size();
    while (at != end) {
        if (end - at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            if ((word & highBits) == 0) {
                for (int index = 0; index < 8; ++index)
                    out[index] = at[index];
                at += 8;
                out += 8;
                continue;
            }
        }
        const unsigned lead = *at;
        if (lead < 0x80) {
            *out++ = char16_t(lead);
            at += 1;
        } else if (lead < 0xE0) {
            *out++ = char16_t(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else if (lead < 0xF0) {
            *out++ = char16_t(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            at += 3;
        } else {
            const char32_t character =
                ((lead & 0x07) << 18) | ((at[1] & 0x3F) << 12) | ((at[2] & 0x3F) << 6) | (at[3] & 0x3F);
            *out++ = char16_t(0xD800 + ((character - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((character - 0x10000) & 0x3FF));
            at += 4;
        }
    }
    return text;
}

} // namespace

Tree::Tree(std::string_view text)
{
    // Short replies, the most frequent, repeat little.
    constexpr size_t sharesFrom = 16 * 1024;
    if (text.size() >= sharesFrom)
        m_recentTexts = std::make_unique<std::array<RecentTexts, mostParts>>();

    TreeBuilder builder(text, &m_memory);
    Parser(text, builder).parse();
    m_root = builder.root();
}

QString Tree::text(std::string_view utf8, size_t part) const
{
    constexpr size_t longestShared = 32;
    if (!m_recentTexts || utf8.size() > longestShared)
        return fromWellFormedUtf8(utf8);
    // FNV-1a.
    std::uint32_t hash = 2166136261U;
    for (const char byte : utf8)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    RecentTexts &recentTexts = (*m_recentTexts)[part];
    auto &[recent, text] = recentTexts[hash % recentTexts.size()];
    if (recent != utf8 || text.isNull()) {
        recent = utf8;
        text = fromWellFormedUtf8(utf8);
    }
    return text;
}

} // namespace json
