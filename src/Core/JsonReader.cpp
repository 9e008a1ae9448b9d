/*
 * Gives typed access to a parsed JSON tree and throws DecodingError where a node is of another
 * kind than asked for. A Document owns the tree, and each Reader is a light view of one node that
 * hands its tree, key style and part number on to the readers it makes. Texts are fetched from the
 * tree with that part number. Long lists of objects are split into parts read on several threads,
 * while a list met inside such a part is read in order.
 */
#include "Core/JsonReader.h"

#include "Core/JsonTree.h"
#include "Core/Literals.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace json {

namespace {

/// Set on a thread while it reads a part of a long list, within which a list is read in order.
thread_local bool t_isReadingAPart = false;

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

// Defined where Tree is a complete type, as the unique_ptr that owns it needs.
Document::~Document() = default;

// The reader points into the tree, so it must not outlive the Document.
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
    // Taken as it is, since a double cannot hold every integer beyond 2^53.
    if (const auto *integer = std::get_if<std::int64_t>(&m_node->value))
        return *integer;
    const double number = toDouble();
    // So 3.0 gives 3 and 2.5 fails. The bound keeps the cast below defined, and infinity and NaN
    // fail here too.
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
    return m_tree->text(expect<std::string_view>(m_node, u"a text"), m_part);
}

JSONValue Reader::toValue() const
{
    if (isObject()) {
        JSONValue::Object members;
        // Inserting replaces, so of two members with one key the later counts here as well.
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
    // Integers become doubles here, so those beyond 2^53 may lose their last digits.
    return isNull() ? JSONValue() : JSONValue(toDouble());
}

qsizetype Reader::arraySize() const
{
    return std::ssize(expect<Node::Array>(m_node, u"a list"));
}

Reader Reader::element(qsizetype index) const
{
    // The index is not checked: it must be from 0 to below arraySize().
    return {expect<Node::Array>(m_node, u"a list")[static_cast<size_t>(index)], *m_tree, m_keys, m_part};
}

// `read` may be called from several threads at once, so a call must touch only what belongs to its
// own index.
void Reader::readElements(const std::function<void(qsizetype, const Reader &)> &read) const
{
    const auto &elements = expect<Node::Array>(m_node, u"a list");
    const qsizetype size = std::ssize(elements);
    // Below this many records a part, another thread costs more than it saves.
    constexpr qsizetype leastAPart = 1000;
    static const size_t processors = std::max(std::thread::hardware_concurrency(), 1U);
    // The size is tested first, so front() is never asked of an empty list. A list of 3500 records
    // gets at most 3 parts.
    const qsizetype parts =
        size < 2 * leastAPart || t_isReadingAPart || !m_tree->isLong() || !holds<Node::Object>(&elements.front())
        ? 1
        : static_cast<qsizetype>(std::min({Tree::mostParts, processors, static_cast<size_t>(size / leastAPart)}));
    if (parts < 2) {
        for (qsizetype index = 0; index < size; ++index)
            read(index, Reader(elements[static_cast<size_t>(index)], *m_tree, m_keys, m_part));
        return;
    }

    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    // An exception that left a thread's function would end the program, so each part keeps its own
    // in its own slot. The flag is cleared at the end because the calling thread reads parts too
    // and would otherwise read later lists in order.
    const auto readPart = [&](qsizetype part) {
        t_isReadingAPart = true;
        try {
            // Neighbouring parts share a bound, so no element is skipped or read twice: 3500 in 3
            // parts splits at 1166 and 2333.
            for (qsizetype index = size * part / parts; index < size * (part + 1) / parts; ++index)
                read(index, Reader(elements[static_cast<size_t>(index)], *m_tree, m_keys, static_cast<size_t>(part)));
        } catch (...) {
            errors[static_cast<size_t>(part)] = std::current_exception();
        }
        t_isReadingAPart = false;
    };
    {
        // Leaving this block joins the threads, so the errors below are complete when they are
        // looked at.
        std::vector<std::jthread> threads;
        for (qsizetype part = 1; part < parts; ++part) {
            try {
                threads.emplace_back(readPart, part);
            } catch (const std::system_error &) {
                // Without another thread, the part is read on this one.
                readPart(part);
            }
        }
        readPart(0);
    }
    // Each part stops at its first error and the parts are in list order, so the error rethrown is
    // the one that reading in order would have met first.
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

std::optional<Reader> Reader::member(std::string_view key) const
{
    // From the end: of two members with one key, the later counts.
    const auto &members = expect<Node::Object>(m_node, u"an object");
    const auto found = std::ranges::find(members.rbegin(), members.rend(), key, &Node::key);
    return found == members.rend() ? std::nullopt : std::optional(Reader(*found, *m_tree, m_keys, m_part));
}

// `found` needs a place for each key. Places whose key does not turn up are left as they were.
void Reader::findMembers(std::span<const std::string_view> keys, std::span<std::optional<Reader>> found) const
{
    const auto &members = expect<Node::Object>(m_node, u"an object");
    size_t next = 0;
    for (const Node &member : members) {
        // From the key after the one found last, so that the usual order takes one comparison a member.
        for (size_t step = 0; step < keys.size(); ++step) {
            // Wraps round: with 5 keys and `next` at 4, the places tried are 4, 0, 1, 2, 3. It
            // also covers `next` being 5, after the last key was found.
            const size_t place = next + step < keys.size() ? next + step : next + step - keys.size();
            if (keys[place] == member.key) {
                // Of two members with one key, the later counts.
                found[place] = Reader(member, *m_tree, m_keys, m_part);
                next = place + 1;
                break;
            }
        }
    }
}

void Reader::forEachMember(const std::function<void(const QString &, const Reader &)> &visit) const
{
    // Members with the same key are all visited, in their order in the tree.
    for (const Node &member : expect<Node::Object>(m_node, u"an object"))
        visit(m_tree->text(member.key, m_part), Reader(member, *m_tree, m_keys, m_part));
}

} // namespace json
