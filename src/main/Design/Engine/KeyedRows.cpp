#include "Design/Engine/KeyedRows.h"

#include <QSet>

namespace ui {
namespace {

/// The lists of keys that were last found to hold no key twice, as many as it keeps.
constexpr qsizetype uniqueListsKept = 3;

QStringList madeUnique(QStringList keys, bool &repeats)
{
    // Views of the keys, which stay alive in `keys` throughout: a set of the texts themselves would copy each of them.
    QSet<QStringView> seen;
    seen.reserve(keys.size());
    repeats = false;
    for (const QString &key : std::as_const(keys)) {
        const qsizetype before = seen.size();
        seen.insert(key);
        if (seen.size() == before) {
            repeats = true;
            break;
        }
    }
    if (!repeats)
        return keys;
    // A key that repeats is told apart by how many times it came before.
    QSet<QString> taken;
    taken.reserve(keys.size());
    QHash<QString, int> counts;
    for (QString &key : keys) {
        if (taken.contains(key))
            key += QChar(0) + QString::number(++counts[key]);
        taken.insert(key);
    }
    return keys;
}

/// Whether `keys` are `unique` with some left out, in the same order, so that none of them repeats either.
bool leavesOut(const QStringList &keys, const QStringList &unique)
{
    if (keys.size() > unique.size())
        return false;
    qsizetype at = 0;
    for (const QString &key : keys) {
        while (at < unique.size() && unique[at] != key)
            ++at;
        if (at == unique.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

void watchKeys(Element &owner, Rows &rows, std::function<void(const QStringList &)> apply)
{
    owner
        .watch([&rows, apply = std::move(apply), given = QStringList(), unique = QStringList(),
                   uniqueLists = QList<QStringList>()](Watcher &watcher) mutable {
            QStringList keys;
            watcher.track([&] { keys = rows.read(); });
            if (keys != given) {
                given = keys;
                // A search that narrows the list only leaves keys out, and one taken back lists again what it listed
                // before: neither needs a set of all the keys to find none twice.
                const bool alwaysUnique = rows.keysAreUnique();
                const qsizetype known = alwaysUnique ? -1 : uniqueLists.indexOf(keys);
                bool repeats = false;
                unique = alwaysUnique || known >= 0 || leavesOut(keys, unique) ? keys : madeUnique(keys, repeats);
                if (known > 0)
                    uniqueLists.move(known, 0);
                else if (known < 0 && !alwaysUnique && !repeats)
                    uniqueLists.prepend(keys);
                if (uniqueLists.size() > uniqueListsKept)
                    uniqueLists.removeLast();
            }
            apply(unique);
        })
        .react();
}

ColumnPlan planColumns(Columns columns, int room, int spacing)
{
    const int fitting = (room + spacing) / std::max(1, columns.minWidth + spacing);
    const int count = std::max(1, columns.count > 0 ? columns.count : fitting);
    return {count, std::clamp((room - spacing * (count - 1)) / count, 0, columns.maxWidth)};
}

} // namespace ui
