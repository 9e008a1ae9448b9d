/*
 * Builds views whose content comes and goes inside a Group that stays in place. Both when and
 * firstOf go through switchOn to switching, where a chooser reads its properties under a watcher
 * and the group's items are swapped only if it returns a view.
 */
#include "Design/Kit/Conditions.h"

#include "Design/Engine/Container.h"

#include <QTimer>

namespace ui {

View detail::switching(std::function<Chooser()> makeChooser)
{
    return View::fromGroup([makeChooser = std::move(makeChooser)](Element *parent) {
        auto *group = new Group(parent);
        // Each group gets a chooser of its own, so two elements made from one view don't share
        // what was last shown.
        const auto react = [group, choose = makeChooser()](Watcher &watcher) {
            std::optional<View> replacement;
            watcher.track([&] { replacement = choose(); });
            if (!replacement)
                return;
            // The old content goes first, so that it has disappeared before the new one appears.
            group->setItems({});
            group->setItems({group->make(*replacement)});
        };
        group->watch(react).react();
        return group;
    });
}

View when(Flag condition, View content, View otherwise)
{
    return switchOn(condition, [content, otherwise](bool holds) { return holds ? content : otherwise; });
}

View firstOf(std::vector<Case> cases, View otherwise)
{
    // This case always holds, so the search below finds something even in an empty list.
    cases.push_back({true, std::move(otherwise)});
    const auto shared = std::make_shared<const std::vector<Case>>(std::move(cases));
    // The address stands for the choice: a later case that starts to hold behind the first match
    // gives the same pointer, and nothing is rebuilt.
    const auto chosen = [shared] {
        return &*std::ranges::find_if(*shared, [](const Case &one) { return one.condition(); });
    };
    return switchOn(chosen, [](const Case *one) { return one->content; });
}

View afterAMoment(std::chrono::milliseconds delay, View content)
{
    return View::fromGroup([delay, content = std::move(content)](Element *parent) {
        auto *group = new Group(parent);
        // With the group as context, the timer does nothing once the group is gone.
        QTimer::singleShot(delay, group, [group, content] { group->setItems({group->make(content)}); });
        return group;
    });
}

View group(Views children)
{
    return View::fromGroup([children = std::move(children)](Element *parent) {
        auto *made = new Group(parent);
        QList<Element *> items;
        for (const View &child : children)
            items.append(made->make(child));
        made->setItems(items);
        return made;
    });
}

} // namespace ui
