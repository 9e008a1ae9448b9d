#pragma once

#include "Core/JsonReader.h"
#include "Core/JsonWriter.h"
#include "Core/Record.h"

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <string>
#include <utility>

// Strict JSON coding of records (see Core/Record.h), texts, numbers, booleans, optionals, QList, QMap with text keys
// and JSONValue. A value of the wrong type fails, a missing or null optional is absent, unknown keys are ignored, and
// the keys of a map are never converted. Include this in source files only.

namespace json {

/// "ownerID" gives "owner_id", and "sourceURLText" gives "source_url_text".
std::string snakeCase(std::string_view name);

template <class T> T read(const Reader &reader);
template <class T> void write(Writer &writer, const T &value);

namespace detail {

template <class T> constexpr bool isOptional = false;
template <class T> constexpr bool isOptional<std::optional<T>> = true;
template <class T> constexpr bool isList = false;
template <class T> constexpr bool isList<QList<T>> = true;
template <class T> constexpr bool isMap = false;
template <class T> constexpr bool isMap<QMap<QString, T>> = true;

/// A field of a record, with its rule and keys worked out.
class Field {
public:
    Field(std::string_view name, FieldRule rule);

    const FieldRule &rule() const { return m_rule; }
    std::string_view key(Keys keys) const;
    /// The name in code, which is accepted on the wire too.
    std::string_view name() const { return m_name; }
    /// Calls `assign` with the field's `value`, as far as there is one that the rule accepts.
    void read(const std::optional<Reader> &value, Keys keys, bool isOptional, void (*assign)(void *, const Reader &),
        void *target) const;

private:
    std::string_view m_name;
    std::string m_snakeName;
    FieldRule m_rule;
};

template <class Record> FieldRule ruleOf(std::string_view field)
{
    if constexpr (requires { Record::jsonRules; }) {
        for (const FieldRule &rule : Record::jsonRules) {
            if (rule.field == field)
                return rule;
        }
    }
    if constexpr (requires { Record::jsonRule; })
        return Record::jsonRule;
    return {};
}

template <class Record>
using Members = boost::describe::describe_members<Record, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class Record, template <class...> class List, class... Member> const Field *fieldsOf(List<Member...>)
{
    static const std::array<Field, sizeof...(Member)> fields{Field(Member::name, ruleOf<Record>(Member::name))...};
    return fields.data();
}

/// The keys under which a record's fields are looked for, each once, in the order of the fields.
class FieldKeys {
public:
    FieldKeys(std::span<const Field> fields, Keys keys);

    std::span<const std::string_view> keys() const { return m_keys; }
    /// The value of the field numbered `field` among `found`, which holds the member under each of keys().
    std::optional<Reader> value(std::span<const std::optional<Reader>> found, size_t field) const;

private:
    std::vector<std::string_view> m_keys;
    /// For each field, the place in m_keys of its key on the wire, and of its name where that differs, or -1.
    std::vector<std::pair<qsizetype, qsizetype>> m_places;
};

template <class Record> constexpr size_t fieldCount = boost::mp11::mp_size<Members<Record>>::value;

template <class Record> const FieldKeys &keysOf(Keys keys)
{
    static const auto each = [](Keys keys) {
        return FieldKeys(std::span(fieldsOf<Record>(Members<Record>()), fieldCount<Record>), keys);
    };
    static const FieldKeys snakeCase = each(Keys::snakeCase), verbatim = each(Keys::verbatim);
    return keys == Keys::snakeCase ? snakeCase : verbatim;
}

template <class T> void readField(const std::optional<Reader> &value, Keys keys, const Field &field, T &target)
{
    const auto assign = [](void *place, const Reader &value) { *static_cast<T *>(place) = read<T>(value); };
    field.read(value, keys, isOptional<T>, assign, &target);
}

template <class T> void writeField(Writer &writer, const Field &field, const T &value)
{
    if constexpr (isOptional<T>) {
        if (!value && !field.rule().writesNull)
            return;
    }
    writer.key(field.key(writer.keys()));
    write(writer, value);
}

template <class Record, class Visit, template <class...> class List, class... Member>
void forEachField(Record &record, List<Member...> members, Visit visit)
{
    [[maybe_unused]] const Field *field = fieldsOf<std::remove_const_t<Record>>(members);
    (visit(*field++, record.*Member::pointer), ...);
}

template <class Enum, template <class...> class List, class... Case> constexpr auto casesOf(List<Case...>)
{
    return std::array{std::pair<Enum, std::string_view>(Case::value, Case::name)...};
}

template <class Enum> constexpr auto cases = casesOf<Enum>(boost::describe::describe_enumerators<Enum>());

} // namespace detail

/// Reads the described fields of a record from an object.
template <class Record> Record readFields(const Reader &reader)
{
    if (!reader.isObject())
        throw DecodingError(u"expected an object"_s);
    // One pass over the members finds them all: looking each one up would take time in the square of their number.
    const detail::FieldKeys &keys = detail::keysOf<Record>(reader.keys());
    std::array<std::optional<Reader>, 2 * detail::fieldCount<Record>> found;
    reader.findMembers(keys.keys(), found);
    Record record{};
    size_t index = 0;
    detail::forEachField(record, detail::Members<Record>(), [&](const detail::Field &field, auto &value) {
        detail::readField(keys.value(found, index++), reader.keys(), field, value);
    });
    return record;
}

/// Writes the described fields of a record into the object that is open.
template <class Record> void writeFields(Writer &writer, const Record &record)
{
    detail::forEachField(record, detail::Members<Record>(),
        [&](const detail::Field &field, const auto &value) { detail::writeField(writer, field, value); });
}

template <class T> T read(const Reader &reader)
{
    if constexpr (requires { T::fromJSON(reader); }) {
        return T::fromJSON(reader);
    } else if constexpr (std::same_as<T, JSONValue>) {
        return reader.toValue();
    } else if constexpr (std::same_as<T, QString>) {
        return reader.toString();
    } else if constexpr (std::same_as<T, bool>) {
        return reader.toBool();
    } else if constexpr (std::integral<T>) {
        const qint64 number = reader.toInteger();
        if (!std::in_range<T>(number))
            throw DecodingError(u"number out of range"_s);
        return static_cast<T>(number);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<T>(reader.toDouble());
    } else if constexpr (std::is_enum_v<T>) {
        const std::string given = reader.toString().toStdString();
        for (const auto &[value, name] : detail::cases<T>) {
            if (name == given)
                return value;
        }
        throw DecodingError(u"unknown case"_s);
    } else if constexpr (detail::isOptional<T>) {
        return reader.isNull() ? T() : T(read<typename T::value_type>(reader));
    } else if constexpr (detail::isList<T>) {
        using Element = typename T::value_type;
        T list;
        if constexpr (std::is_default_constructible_v<Element>) {
            // Each element is read into its own place, in parts on several threads if the list is long.
            list.resize(reader.arraySize());
            Element *elements = list.data();
            reader.readElements(
                [elements](qsizetype index, const Reader &element) { elements[index] = read<Element>(element); });
        } else {
            list.reserve(reader.arraySize());
            for (qsizetype index = 0; index < reader.arraySize(); ++index)
                list.append(read<Element>(reader.element(index)));
        }
        return list;
    } else if constexpr (detail::isMap<T>) {
        T map;
        reader.forEachMember(
            [&](const QString &key, const Reader &value) { map.insert(key, read<typename T::mapped_type>(value)); });
        return map;
    } else {
        return readFields<T>(reader);
    }
}

template <class T> void write(Writer &writer, const T &value)
{
    if constexpr (requires { value.toJSON(writer); }) {
        value.toJSON(writer);
    } else if constexpr (std::same_as<T, JSONValue>) {
        writer.value(value);
    } else if constexpr (std::same_as<T, QString>) {
        writer.string(value);
    } else if constexpr (std::same_as<T, bool>) {
        writer.boolean(value);
    } else if constexpr (std::integral<T>) {
        writer.integer(static_cast<qint64>(value));
    } else if constexpr (std::floating_point<T>) {
        writer.number(value);
    } else if constexpr (std::is_enum_v<T>) {
        for (const auto &[known, name] : detail::cases<T>) {
            if (known == value)
                writer.string(QString::fromUtf8(name.data(), std::ssize(name)));
        }
    } else if constexpr (detail::isOptional<T>) {
        value ? write(writer, *value) : writer.null();
    } else if constexpr (detail::isList<T>) {
        writer.beginArray();
        for (const auto &element : value)
            write(writer, element);
        writer.endArray();
    } else if constexpr (detail::isMap<T>) {
        writer.beginObject();
        for (const auto &[key, member] : value.asKeyValueRange()) {
            writer.key(key.toStdString());
            write(writer, member);
        }
        writer.endObject();
    } else {
        writer.beginObject();
        writeFields(writer, value);
        writer.endObject();
    }
}

template <class T> QByteArray encode(const T &value, Keys keys = Keys::snakeCase)
{
    Writer writer(keys);
    write(writer, value);
    return writer.bytes();
}

/// Throws DecodingError.
template <class T> T decode(QByteArrayView bytes, Keys keys = Keys::snakeCase)
{
    return read<T>(Document(bytes).root(keys));
}

/// As decode(), but none instead of an error.
template <class T> std::optional<T> tryDecode(QByteArrayView bytes, Keys keys = Keys::snakeCase)
{
    try {
        return decode<T>(bytes, keys);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

/// A record out of a free-form value. Throws DecodingError.
template <class T> T fromValue(const JSONValue &value, Keys keys = Keys::snakeCase)
{
    return decode<T>(encode(value), keys);
}

template <class T> JSONValue toValue(const T &value, Keys keys = Keys::snakeCase)
{
    return decode<JSONValue>(encode(value, keys));
}

} // namespace json
