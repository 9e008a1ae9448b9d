#pragma once

#include "Core/ById.h"
#include "Core/Observation.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

/// Where an item that is not listed yet goes.
enum class ListEnd { first, last };

/// A list kept by its items' ids: a reply replaces it, and the reply of a save patches, replaces or inserts one item
/// without a reload. No id is listed twice.
///
/// Between `beginReload` and the `replaceAll` that ends it, what is inserted, replaced, patched or removed here is
/// remembered, since a reply that left the service before those changes knows nothing of them: it neither drops what
/// was saved meanwhile, which stays in its place or, if the reply lacks it, goes first, nor brings back what was
/// removed.
template <class Item, class Key = ById> class KeyedStore {
public:
    using Id = std::decay_t<std::invoke_result_t<Key, const Item &>>;

    QProperty<QList<Item>> items;

    static Id idOf(const Item &item) { return Key{}(item); }

    bool contains(const Id &id) const { return indexOf(id) >= 0; }
    std::optional<Item> find(const Id &id) const
    {
        const qsizetype index = indexOf(id);
        return index < 0 ? std::nullopt : std::optional(items.value().at(index));
    }

    /// Lists `replies` instead of what is listed, once each and in their order.
    void replaceAll(const QList<Item> &replies)
    {
        // Nothing changed during the reload and no id repeats: the reply is listed as it came, without a copy of
        // any item (a long reply decoded on another thread would otherwise be walked twice more, item by item).
        if (m_saved.isEmpty() && m_removed.isEmpty() && !repeatsAnId(replies)) {
            endReload();
            items = replies;
            return;
        }
        QList<Item> listed;
        QSet<Id> seen;
        for (const Item &item : replies) {
            const Id id = idOf(item);
            if (m_removed.contains(id) || seen.contains(id))
                continue;
            seen.insert(id);
            listed.append(m_saved.contains(id) ? m_saved.value(id) : item);
        }
        QList<Item> savedMeanwhile;
        for (const Item &item : items.value()) {
            if (m_saved.contains(idOf(item)) && !seen.contains(idOf(item)))
                savedMeanwhile.append(item);
        }
        endReload();
        items = savedMeanwhile + listed;
    }

    /// Adds those of `more` that are not listed yet, at the end.
    void append(const QList<Item> &more)
    {
        if (more.isEmpty())
            return;
        modify(items, [&](QList<Item> &listed) {
            QSet<Id> seen;
            for (const Item &item : listed)
                seen.insert(idOf(item));
            for (const Item &item : more) {
                if (!seen.contains(idOf(item)) && !m_removed.contains(idOf(item))) {
                    seen.insert(idOf(item));
                    listed.append(item);
                }
            }
        });
    }

    /// Replaces the item with the same id where it stands, or lists it at `end`.
    void insert(const Item &item, ListEnd end = ListEnd::first)
    {
        if (replace(item))
            return;
        remember(item);
        modify(items, [&](QList<Item> &listed) {
            if (end == ListEnd::first)
                listed.prepend(item);
            else
                listed.append(item);
        });
    }

    /// Replaces the item with the same id where it stands. False if it is not listed.
    bool replace(const Item &item)
    {
        const qsizetype index = indexOf(idOf(item));
        if (index < 0)
            return false;
        remember(item);
        modify(items, [&](QList<Item> &listed) { listed[index] = item; });
        return true;
    }

    /// Changes the listed item with this id in place. False if it is not listed.
    bool patch(const Id &id, const std::function<void(Item &)> &change)
    {
        std::optional<Item> item = find(id);
        if (!item)
            return false;
        change(*item);
        return replace(*item);
    }

    void remove(const Id &id)
    {
        if (m_isReloading) {
            m_saved.remove(id);
            m_removed.insert(id);
        }
        if (contains(id))
            modify(items,
                [&](QList<Item> &listed) { listed.removeIf([&](const Item &item) { return idOf(item) == id; }); });
    }

    /// From now until the next `replaceAll`, changes here outrank what a reply says. A reload that supersedes another
    /// asks after every change made so far, so only those made from now on outrank its reply.
    void beginReload()
    {
        endReload();
        m_isReloading = true;
    }
    /// Forgets the changes remembered for a reload that will not come.
    void endReload()
    {
        m_isReloading = false;
        m_saved.clear();
        m_removed.clear();
    }
    /// Lists nothing, as before the first load.
    void clear()
    {
        endReload();
        items = QList<Item>();
    }

private:
    static bool repeatsAnId(const QList<Item> &list)
    {
        const auto repeats = [&list](auto seen, auto id) {
            seen.reserve(list.size());
            for (const Item &item : list) {
                const qsizetype before = seen.size();
                seen.insert(id(item));
                if (seen.size() == before)
                    return true;
            }
            return false;
        };
        // A text id is looked at where it stands, rather than copied.
        if constexpr (std::same_as<Key, ById> && requires(const Item &item) {
                          { &item.id } -> std::same_as<const QString *>;
                      })
            return repeats(QSet<QStringView>(), [](const Item &item) { return QStringView(item.id); });
        else
            return repeats(QSet<Id>(), &idOf);
    }

    qsizetype indexOf(const Id &id) const
    {
        const QList<Item> &listed = items.value();
        for (qsizetype index = 0; index < listed.size(); ++index) {
            if (idOf(listed[index]) == id)
                return index;
        }
        return -1;
    }

    void remember(const Item &item)
    {
        if (!m_isReloading)
            return;
        m_removed.remove(idOf(item));
        m_saved.insert(idOf(item), item);
    }

    bool m_isReloading = false;
    QHash<Id, Item> m_saved;
    QSet<Id> m_removed;
};
