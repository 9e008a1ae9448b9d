#pragma once

#include "Core/Failure.h"
#include "Core/JSONValue.h"

#include <functional>
#include <memory>
#include <string_view>

namespace boost::json {
class value;
}

namespace json {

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

/// One value inside a Document. Asking for the wrong type throws DecodingError. It keeps Boost.JSON, which is slow to
/// compile, out of every file that decodes.
class Reader {
public:
    Reader(const boost::json::value &value, Keys keys) : m_value(&value), m_keys(keys) {}

    Keys keys() const { return m_keys; }

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;

    bool toBool() const;
    /// A number without a fraction, however it is written.
    qint64 toInteger() const;
    double toDouble() const;
    QString toString() const;
    JSONValue toValue() const;

    qsizetype arraySize() const;
    Reader element(qsizetype index) const;

    /// The member under exactly this key.
    std::optional<Reader> member(std::string_view key) const;
    void forEachMember(const std::function<void(const QString &, const Reader &)> &visit) const;

private:
    const boost::json::value *m_value;
    Keys m_keys;
};

/// Parsed JSON text. Malformed or too deeply nested text throws DecodingError.
class Document {
public:
    explicit Document(QByteArrayView bytes);
    ~Document();

    Reader root(Keys keys) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

} // namespace json
