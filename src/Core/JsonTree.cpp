#include "Core/JsonTree.h"

#include "Core/JsonReader.h"
#include "Core/Literals.h"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <vector>

namespace json {

namespace {

constexpr size_t deepestNesting = 128;
/// Bounds the memory: a value that is written in two bytes becomes a node of forty.
constexpr size_t mostValues = 4'000'000;

/// Listens to the parser, which dictates the public names.
class TreeBuilder {
public:
    using Text = boost::json::string_view;
    using Error = boost::json::error_code;

    static constexpr size_t max_object_size = mostValues, max_array_size = mostValues;
    static constexpr size_t max_key_size = SIZE_MAX, max_string_size = SIZE_MAX;

    TreeBuilder(std::string_view source, std::pmr::memory_resource *memory) : m_source(source), m_memory(memory) {}

    const Node &root() const { return m_open.front(); }

    // clang-format off
    bool on_document_begin(Error &) { return true; }
    bool on_document_end(Error &) { return true; }
    bool on_object_begin(Error &) { return add({}); }
    bool on_object_end(size_t size, Error &) { return close<Node::Object>(size); }
    bool on_array_begin(Error &) { return add({}); }
    bool on_array_end(size_t size, Error &) { return close<Node::Array>(size); }
    bool on_key_part(Text part, size_t, Error &) { m_parts += part; return true; }
    bool on_key(Text last, size_t, Error &) { m_key = textEndingIn(last); return true; }
    bool on_string_part(Text part, size_t, Error &) { m_parts += part; return true; }
    bool on_string(Text last, size_t, Error &) { return add(textEndingIn(last)); }
    bool on_number_part(Text, Error &) { return true; }
    bool on_int64(std::int64_t number, Text, Error &) { return add(number); }
    bool on_uint64(std::uint64_t number, Text, Error &) { return add(static_cast<double>(number)); }
    bool on_bool(bool flag, Error &) { return add(flag); }
    bool on_null(Error &) { return add({}); }
    bool on_comment_part(Text, Error &) { return true; }
    bool on_comment(Text, Error &) { return true; }
    // clang-format on

    bool on_double(double number, Text digits, Error &)
    {
        std::from_chars(digits.begin(), digits.end(), number);
        if (!std::isfinite(number))
            throw DecodingError(u"number out of range"_s);
        return add(number);
    }

private:
    bool add(const decltype(Node::value) &value)
    {
        if (++m_valueCount > mostValues)
            throw DecodingError(u"too many values"_s);
        m_open.push_back({std::exchange(m_key, {}), value});
        return true;
    }

    /// Moves the last `size` nodes into the one before them.
    template <class Container> bool close(size_t size)
    {
        const std::span<const Node> children = kept(std::span<const Node>(m_open).last(size));
        m_open.resize(m_open.size() - size);
        m_open.back().value = Container{children};
        return true;
    }

    std::string_view textEndingIn(std::string_view last)
    {
        const bool liesInSource = std::less_equal()(m_source.data(), last.data())
            && std::less()(last.data(), std::to_address(m_source.end()));
        if (m_parts.empty() && liesInSource)
            return last;
        const std::span<const char> whole = kept<char>(m_parts.append(last));
        m_parts.clear();
        return {whole.data(), whole.size()};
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
    std::string m_parts;
    size_t m_valueCount = 0;
};

} // namespace

Tree::Tree(std::string_view text)
{
    // Short replies, the most frequent, repeat little.
    constexpr size_t sharesFrom = 16 * 1024;
    if (text.size() >= sharesFrom)
        m_recentTexts = std::make_unique<RecentTexts>();

    boost::json::parse_options options;
    options.max_depth = deepestNesting;
    boost::json::basic_parser<TreeBuilder> parser(options, text, &m_memory);

    boost::json::error_code error;
    const size_t used = parser.write_some(false, text.empty() ? "" : text.data(), text.size(), error);
    if (error || used != text.size())
        throw DecodingError(u"malformed JSON at byte %1"_s.arg(used));
    m_root = parser.handler().root();
}

QString Tree::text(std::string_view utf8) const
{
    constexpr size_t longestShared = 32;
    if (!m_recentTexts || utf8.size() > longestShared) {
        QString text = QString::fromUtf8(utf8.data(), std::ssize(utf8));
        // Room is made for a character a byte, so Chinese would keep three times what it fills.
        constexpr qsizetype mostUnused = 16;
        if (std::ssize(utf8) - text.size() > mostUnused)
            text.squeeze();
        return text;
    }
    // FNV-1a.
    std::uint32_t hash = 2166136261U;
    for (const char byte : utf8)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    auto &[recent, text] = (*m_recentTexts)[hash % m_recentTexts->size()];
    if (recent != utf8 || text.isNull()) {
        recent = utf8;
        text = QString::fromUtf8(utf8.data(), std::ssize(utf8));
    }
    return text;
}

} // namespace json
