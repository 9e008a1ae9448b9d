#include "Core/JsonReader.h"

#include "Core/JsonTree.h"
#include "Core/Literals.h"

#include <cmath>

namespace json {

namespace {

template <class T> bool holds(const Node *node)
{
    return std::holds_alternative<T>(node->value);
}

template <class T> const T &expect(const Node *node, QStringView kind)
{
    if (!holds<T>(node))
        throw DecodingError(u"expected %1"_s.arg(kind));
    return std::get<T>(node->value);
}

} // namespace

Document::Document(QByteArrayView bytes) : m_tree(std::make_unique<Tree>(std::string_view(bytes.begin(), bytes.end())))
{}

Document::~Document() = default;

Reader Document::root(Keys keys) const
{
    return {m_tree->root(), *m_tree, keys};
}

bool Reader::isNull() const
{
    return holds<std::monostate>(m_node);
}

bool Reader::isObject() const
{
    return holds<Node::Object>(m_node);
}

bool Reader::isString() const
{
    return holds<std::string_view>(m_node);
}

bool Reader::toBool() const
{
    return expect<bool>(m_node, u"true or false");
}

qint64 Reader::toInteger() const
{
    if (const auto *integer = std::get_if<std::int64_t>(&m_node->value))
        return *integer;
    const double number = toDouble();
    if (number != std::trunc(number) || std::abs(number) >= 0x1p63)
        throw DecodingError(u"expected a whole number"_s);
    return static_cast<qint64>(number);
}

double Reader::toDouble() const
{
    if (const auto *integer = std::get_if<std::int64_t>(&m_node->value))
        return static_cast<double>(*integer);
    return expect<double>(m_node, u"a number");
}

QString Reader::toString() const
{
    return m_tree->text(expect<std::string_view>(m_node, u"a text"));
}

JSONValue Reader::toValue() const
{
    if (isObject()) {
        JSONValue::Object members;
        forEachMember([&](const QString &key, const Reader &value) { members.insert(key, value.toValue()); });
        return members;
    }
    if (holds<Node::Array>(m_node)) {
        JSONValue::Array elements;
        for (qsizetype index = 0; index < arraySize(); ++index)
            elements.append(element(index).toValue());
        return elements;
    }
    if (isString())
        return toString();
    if (holds<bool>(m_node))
        return toBool();
    return isNull() ? JSONValue() : JSONValue(toDouble());
}

qsizetype Reader::arraySize() const
{
    return std::ssize(expect<Node::Array>(m_node, u"a list"));
}

Reader Reader::element(qsizetype index) const
{
    return {expect<Node::Array>(m_node, u"a list")[static_cast<size_t>(index)], *m_tree, m_keys};
}

std::optional<Reader> Reader::member(std::string_view key) const
{
    // From the end: of two members with one key, the later counts.
    const auto &members = expect<Node::Object>(m_node, u"an object");
    const auto found = std::ranges::find(members.rbegin(), members.rend(), key, &Node::key);
    return found == members.rend() ? std::nullopt : std::optional(Reader(*found, *m_tree, m_keys));
}

void Reader::findMembers(std::span<const std::string_view> keys, std::span<std::optional<Reader>> found) const
{
    const auto &members = expect<Node::Object>(m_node, u"an object");
    size_t next = 0;
    for (const Node &member : members) {
        // From the key after the one found last, so that the usual order takes one comparison a member.
        for (size_t step = 0; step < keys.size(); ++step) {
            const size_t place = next + step < keys.size() ? next + step : next + step - keys.size();
            if (keys[place] == member.key) {
                // Of two members with one key, the later counts.
                found[place] = Reader(member, *m_tree, m_keys);
                next = place + 1;
                break;
            }
        }
    }
}

void Reader::forEachMember(const std::function<void(const QString &, const Reader &)> &visit) const
{
    for (const Node &member : expect<Node::Object>(m_node, u"an object"))
        visit(m_tree->text(member.key), Reader(member, *m_tree, m_keys));
}

} // namespace json
