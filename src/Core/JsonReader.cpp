#include "Core/JsonReader.h"

#include "Core/Literals.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <cmath>

namespace json {

namespace {

constexpr size_t deepestNesting = 128;

/// Builds the tree as the library's own parser does, except that fractions are rounded correctly: the library's can be
/// off in the last digit, and a stored time stamp would then no longer equal itself.
struct TreeBuilder {
    using Text = boost::json::string_view;
    using Error = boost::json::error_code;

    static constexpr size_t max_object_size = boost::json::object::max_size();
    static constexpr size_t max_array_size = boost::json::array::max_size();
    static constexpr size_t max_key_size = boost::json::string::max_size();
    static constexpr size_t max_string_size = boost::json::string::max_size();

    boost::json::value_stack stack;

    // clang-format off
    bool on_document_begin(Error &) { return true; }
    bool on_document_end(Error &) { return true; }
    bool on_object_begin(Error &) { return true; }
    bool on_object_end(size_t size, Error &) { stack.push_object(size); return true; }
    bool on_array_begin(Error &) { return true; }
    bool on_array_end(size_t size, Error &) { stack.push_array(size); return true; }
    bool on_key_part(Text part, size_t, Error &) { stack.push_chars(part); return true; }
    bool on_key(Text part, size_t, Error &) { stack.push_key(part); return true; }
    bool on_string_part(Text part, size_t, Error &) { stack.push_chars(part); return true; }
    bool on_string(Text part, size_t, Error &) { stack.push_string(part); return true; }
    bool on_number_part(Text, Error &) { return true; }
    bool on_int64(std::int64_t number, Text, Error &) { stack.push_int64(number); return true; }
    bool on_uint64(std::uint64_t number, Text, Error &) { stack.push_uint64(number); return true; }
    bool on_bool(bool flag, Error &) { stack.push_bool(flag); return true; }
    bool on_null(Error &) { stack.push_null(); return true; }
    bool on_comment_part(Text, Error &) { return true; }
    bool on_comment(Text, Error &) { return true; }
    // clang-format on

    bool on_double(double number, Text digits, Error &error)
    {
        std::from_chars(digits.begin(), digits.end(), number);
        if (!std::isfinite(number)) {
            error = boost::json::error::exponent_overflow;
            return false;
        }
        stack.push_double(number);
        return true;
    }
};

QString toQString(boost::json::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <class T> const T &expect(const T *value, QStringView kind)
{
    if (!value)
        throw DecodingError(u"expected %1"_s.arg(kind));
    return *value;
}

} // namespace

/// The values only borrow their memory, so none counts references to it, and all are freed at one stroke.
struct Document::Tree {
    boost::json::monotonic_resource memory;
    boost::json::value root = boost::json::value(boost::json::storage_ptr(&memory));
};

Document::Document(QByteArrayView bytes) : m_tree(std::make_unique<Tree>())
{
    boost::json::parse_options options;
    options.max_depth = deepestNesting;
    boost::json::basic_parser<TreeBuilder> parser(options);
    parser.handler().stack.reset(&m_tree->memory);

    boost::json::error_code error;
    const auto size = static_cast<size_t>(bytes.size());
    const size_t used = parser.write_some(false, bytes.isNull() ? "" : bytes.data(), size, error);
    if (error || used != size)
        throw DecodingError(u"malformed JSON at byte %1"_s.arg(used));
    m_tree->root = parser.handler().stack.release();
}

Document::~Document() = default;

Reader Document::root(Keys keys) const
{
    return {m_tree->root, keys};
}

bool Reader::isNull() const
{
    return m_value->is_null();
}

bool Reader::isObject() const
{
    return m_value->is_object();
}

bool Reader::isArray() const
{
    return m_value->is_array();
}

bool Reader::isString() const
{
    return m_value->is_string();
}

bool Reader::toBool() const
{
    return expect(m_value->if_bool(), u"true or false");
}

qint64 Reader::toInteger() const
{
    if (const std::int64_t *integer = m_value->if_int64())
        return *integer;
    const double number = toDouble();
    if (number != std::trunc(number) || std::abs(number) >= 0x1p63)
        throw DecodingError(u"expected a whole number"_s);
    return static_cast<qint64>(number);
}

double Reader::toDouble() const
{
    if (!m_value->is_number())
        throw DecodingError(u"expected a number"_s);
    return m_value->to_number<double>();
}

QString Reader::toString() const
{
    return toQString(expect(m_value->if_string(), u"a text"));
}

JSONValue Reader::toValue() const
{
    if (isObject()) {
        JSONValue::Object members;
        forEachMember([&](const QString &key, const Reader &value) { members.insert(key, value.toValue()); });
        return members;
    }
    if (isArray()) {
        JSONValue::Array elements;
        for (qsizetype index = 0; index < arraySize(); ++index)
            elements.append(element(index).toValue());
        return elements;
    }
    if (isString())
        return toString();
    if (m_value->is_bool())
        return toBool();
    return isNull() ? JSONValue() : JSONValue(toDouble());
}

qsizetype Reader::arraySize() const
{
    return static_cast<qsizetype>(expect(m_value->if_array(), u"a list").size());
}

Reader Reader::element(qsizetype index) const
{
    return {expect(m_value->if_array(), u"a list").at(static_cast<size_t>(index)), m_keys};
}

std::optional<Reader> Reader::member(std::string_view key) const
{
    const auto *value = expect(m_value->if_object(), u"an object").if_contains(key);
    return value ? std::optional(Reader(*value, m_keys)) : std::nullopt;
}

void Reader::forEachMember(const std::function<void(const QString &, const Reader &)> &visit) const
{
    for (const auto &member : expect(m_value->if_object(), u"an object"))
        visit(toQString(member.key()), Reader(member.value(), m_keys));
}

} // namespace json
