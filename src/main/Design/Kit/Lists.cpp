/*
 * Turns typeless rows into views, either as one element per key in the surrounding group or
 * through a `LazyGrid`, for which it also settles where the placeholder stands. The row factory
 * runs anew for each element made, so each has its own `Rows`.
 */
#include "Design/Kit/Lists.h"

#include "Design/Kit/Conditions.h"

#include "Design/Engine/Container.h"
#include "Design/Engine/KeyedRows.h"
#include "Design/Engine/LazyGrid.h"

namespace ui {
namespace {

class ForEach final : public Group {
public:
    ForEach(Element *parent, std::unique_ptr<Rows> rows) : Group(parent), m_rows(std::move(rows))
    {
        watchKeys(*this, *m_rows, [this](const QStringList &keys) { setKeys(keys); });
    }

private:
    struct Built {
        Element *element = nullptr;
        std::function<bool(qsizetype)> update;
    };

    // Elements are matched by key, not position. Going from a, b to b, c, the element of b is kept
    // if `update(0)` accepts the item now there, c is built, and a is left behind in `previous`.
    void setKeys(const QStringList &keys)
    {
        QHash<QString, Built> previous = std::exchange(m_built, {});
        QList<Element *> items;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            Built built = previous.take(keys[i]);
            if (!built.element || !built.update(i)) {
                Rows::Row row = m_rows->row(i);
                built = {make(row.view), std::move(row.update)};
                if (built.element)
                    built.element->semantics().key = keys[i];
            }
            items.append(built.element);
            m_built.emplace(keys[i], std::move(built));
        }
        setItems(items);
    }

    // The `update` functions in `m_built` call back into these rows, which must outlive them.
    std::unique_ptr<Rows> m_rows;
    QHash<QString, Built> m_built;
};

} // namespace

View detail::forEach(RowsFactory rows)
{
    return View::fromGroup([rows = std::move(rows)](Element *parent) { return new ForEach(parent, rows()); });
}

View detail::lazyGrid(RowsFactory rows, Columns columns, ListOptions options)
{
    if (options.placeholder.isEmpty())
        return View::fromElement([=](Element *parent) { return new LazyGrid(parent, rows(), columns, options); });
    // Both are taken out of the options, so that the grid is not given them as well.
    const View placeholder = std::exchange(options.placeholder, View());
    const Flag shows = std::exchange(options.showsPlaceholder, false);
    if (!options.header.isEmpty()) {
        // It stands under the header, which stays as it was (a search field keeps its focus), in the room that the
        // rows leave, which there are none of while it is due.
        options.footer = column({when(shows, placeholder.fill()), options.footer});
        return View::fromElement([=](Element *parent) { return new LazyGrid(parent, rows(), columns, options, true); });
    }
    const View grid =
        View::fromElement([=](Element *parent) { return new LazyGrid(parent, rows(), columns, options); });
    // With no header to preserve, the placeholder can replace the whole grid.
    return when(shows, placeholder.fill(), grid);
}

} // namespace ui
