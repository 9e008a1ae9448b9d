#pragma once

#include "Core/Failure.h"
#include "Core/JSONValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace json {

struct Node;
class Tree;

/// How field names become keys.
enum class Keys {
    snakeCase, ///< The service's form: `ownerID` is "owner_id".
    verbatim,
};

/// The bytes are not JSON, or not of the expected shape. The message is for developers: it names the key.
class DecodingError : public Failure {
public:
    using Failure::Failure;
};

/// One value inside a Document. Asking for the wrong type throws DecodingError.
class Reader {
public:
    /// `part` is the part of a long list that is being read on the calling thread, as readElements() gives it.
    Reader(const Node &node, const Tree &tree, Keys keys, size_t part = 0)
        : m_node(&node), m_tree(&tree), m_keys(keys), m_part(static_cast<std::uint8_t>(part))
    {}

    Keys keys() const { return m_keys; }

    bool isNull() const;
    bool isObject() const;
    bool isString() const;

    bool toBool() const;
    /// A number without a fraction, however it is written.
    qint64 toInteger() const;
    double toDouble() const;
    QString toString() const;
    JSONValue toValue() const;

    qsizetype arraySize() const;
    Reader element(qsizetype index) const;
    /// Calls `read` with each element and its index. A long list of records in a long reply is read in parts, each on a
    /// thread of its own, so `read` must only touch what belongs to its element. Of the errors thrown, the one of the
    /// earliest element is thrown on, as it would be in order.
    void readElements(const std::function<void(qsizetype, const Reader &)> &read) const;

    /// The member under exactly this key.
    std::optional<Reader> member(std::string_view key) const;
    /// Sets each of `found` to the member under the key at the same place, as member() would, in one pass. That is
    /// quickest when the members come in the order of the keys.
    void findMembers(std::span<const std::string_view> keys, std::span<std::optional<Reader>> found) const;
    void forEachMember(const std::function<void(const QString &, const Reader &)> &visit) const;

private:
    const Node *m_node;
    const Tree *m_tree;
    Keys m_keys;
    std::uint8_t m_part;
};

/// Parsed JSON text, which must outlive it, read on one thread at a time. Text that is malformed or beyond all bounds
/// throws DecodingError.
class Document {
public:
    explicit Document(QByteArrayView bytes);
    ~Document();

    Reader root(Keys keys) const;

private:
    std::unique_ptr<Tree> m_tree;
};

} // namespace json
