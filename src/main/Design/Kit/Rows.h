#pragma once

#include "Core/ById.h"
#include "Design/Kit/View.h"

#include <QStringList>
#include <QUuid>

namespace ui {

/// A row's item, kept current as the list changes. Read it in bindings: `label([job] { return job->title; })`.
template <typename T> class Live {
public:
    explicit Live(State<T> state) : m_state(std::move(state)) {}

    decltype(auto) operator()() const { return m_state(); }
    const T *operator->() const { return m_state.operator->(); }
    /// One field as a bound argument: `label(job[&Job::title])`.
    template <typename Field, std::same_as<T> Record> auto operator[](Field Record::*field) const
    {
        return [state = m_state, field] { return state.operator->()->*field; };
    }

private:
    State<T> m_state;
};

/// The items of one list and the views of its rows, without their type.
class Rows {
public:
    struct Row {
        View view;
        /// Hands the row the item now at this index. False if the row must be built again to show it.
        std::function<bool(qsizetype index)> update;
    };

    virtual ~Rows() = default;
    /// Reads the items anew and returns their keys.
    virtual QStringList read() = 0;
    /// Whether the keys that `read` returns never repeat, as positions do not, so that they need no making unique.
    virtual bool keysAreUnique() const { return false; }
    /// Whether a row, once built, can be handed any other item, as one that follows its item (`Live<T>`) can.
    virtual bool rowsTakeAnyItem() const { return false; }
    virtual Row row(qsizetype index) = 0;
};

using RowsFactory = std::function<std::unique_ptr<Rows>()>;

using ::ById;

/// Keys items by their position.
struct ByIndex {};

namespace detail {

template <typename Key> QString keyText(const Key &key)
{
    if constexpr (std::convertible_to<Key, QString>)
        return key;
    else if constexpr (std::same_as<Key, QUuid>)
        return key.toString(QUuid::WithoutBraces).toUpper();
    else
        return QString::number(static_cast<qint64>(key));
}

template <typename List, typename Key, typename Describe> class TypedRows final : public Rows {
    using T = typename List::value_type;

public:
    TypedRows(Bound<List> source, Key key, Describe describe)
        : m_source(std::move(source)), m_key(std::move(key)), m_describe(std::move(describe))
    {}

    QStringList read() override
    {
        m_items = m_source();
        if constexpr (std::same_as<Key, ByIndex>) {
            // The positions' keys are written once, for the longest list yet, and shared by shorter ones.
            const qsizetype count = std::ssize(m_items);
            if (m_positions.size() < count) {
                m_positions.reserve(count);
                while (m_positions.size() < count)
                    m_positions.append(QString::number(m_positions.size()));
            }
            return count == m_positions.size() ? m_positions : m_positions.first(count);
        } else {
            QStringList keys;
            keys.reserve(std::ssize(m_items));
            for (const T &item : std::as_const(m_items))
                keys.append(keyText(std::invoke(m_key, item)));
            return keys;
        }
    }

    bool keysAreUnique() const override { return std::same_as<Key, ByIndex>; }
    bool rowsTakeAnyItem() const override { return !std::invocable<const Describe &, const T &>; }

    Row row(qsizetype index) override
    {
        if constexpr (std::invocable<const Describe &, const T &>) {
            return {m_describe(at(index)), [this, shown = at(index)](qsizetype now) { return at(now) == shown; }};
        } else {
            const State<T> item(at(index));
            return {m_describe(Live<T>(item)), [this, item](qsizetype now) {
                        item.set(at(now));
                        return true;
                    }};
        }
    }

private:
    const T &at(qsizetype index) const { return m_items[index]; }

    Bound<List> m_source;
    Key m_key;
    Describe m_describe;
    List m_items;
    /// The keys of the positions, for rows by position.
    QStringList m_positions;
};

template <typename Source, typename Key, typename Describe>
RowsFactory rowsOf(const Source &items, Key key, Describe describe)
{
    using List = ValueOf<Source>;
    return [source = Bound<List>(items), key, describe] {
        return std::make_unique<TypedRows<List, Key, Describe>>(source, key, describe);
    };
}

} // namespace detail
} // namespace ui
