#pragma once

#include "Design/Kit/Conditions.h"
#include "Design/Kit/View.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

/// Commands a pane that a page hosts under its own header: the pane observes the counter and acts on each change, never
/// on the value it starts with, so showing a tab does nothing until a button is pressed. The counter belongs to the
/// host and must outlive the pane.
inline void raise(QProperty<int> &counter)
{
    counter = counter.value() + 1;
}

/// What a hosted pane gives its host from its entry point, described once each time it is shown: its content, and the
/// buttons for the end of the host's header, which command the content through the host's counters, or act on the
/// model that they share with it where they show its state.
struct HostedPane {
    ui::View content;
    ui::Views headerActions;
};

/// The pane of a new `model`, which its content and each of its header actions hold, so that it lasts while any of them
/// is shown.
template <class Model>
HostedPane paneOf(const std::shared_ptr<Model> &model, const ui::View &content, const ui::Views &headerActions = {})
{
    const std::shared_ptr<const void> hold = model->holdForView();
    HostedPane pane{.content = content.owning(hold)};
    for (const ui::View &action : headerActions)
        pane.headerActions.push_back(action.owning(hold));
    return pane;
}

/// Where a host puts the parts of the pane that it shows.
struct PanePlaces {
    ui::View content;
    ui::View headerActions;
};

/// The places of the pane that `describe` gives for the value of `shown` (the tab chosen). Each pane is described once
/// each time its value is chosen, whichever place is built first; `arrange` lays out its header actions.
template <typename Source, typename Describe>
PanePlaces placePanes(
    const Source &shown, Describe describe,
    std::function<ui::View(ui::Views)> arrange = [](ui::Views actions) { return ui::group(std::move(actions)); })
{
    using Key = ui::ValueOf<Source>;
    struct Described {
        std::optional<Key> key;
        std::shared_ptr<const HostedPane> pane;
    };
    const auto described = std::make_shared<Described>();
    const auto paneFor = [described, describe](const Key &key) {
        if (described->key != key) {
            described->pane = std::make_shared<const HostedPane>(describe(key));
            described->key = key;
        }
        return described->pane;
    };
    return {
        .content = ui::switchOn(shown, [paneFor](const Key &key) { return paneFor(key)->content; }),
        .headerActions =
            ui::switchOn(shown, [paneFor, arrange](const Key &key) { return arrange(paneFor(key)->headerActions); }),
    };
}
