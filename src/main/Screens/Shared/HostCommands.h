#pragma once

#include "Design/Kit/View.h"

#include <QProperty>

#include <memory>

class Workspace;

/// Commands a pane that a page hosts under its own header: the pane observes the counter and acts on each change, never
/// on the value it starts with, so showing a tab does nothing until a button is pressed. The counter belongs to the
/// host and must outlive the pane.
inline void raise(QProperty<int> &counter)
{
    counter = counter.value() + 1;
}

/// What a hosted pane gives its host from its entry point: its content, and the buttons for the end of the host's
/// header, which command the content through the host's counters, or act on the model that they share with it where
/// they show its state (`PaneModelSlot`).
struct HostedPane {
    ui::View content;
    ui::Views headerActions;
};

/// Lets a hosted pane's content and its header actions, which the host describes apart, share one model: the first of
/// them to be described makes it, and the others take it while a view of it is up, so that the next showing gets a
/// fresh one. The host keeps one slot for each pane that it hosts, for as long as it hosts it, and never looks into it.
template <class Model> class PaneModelSlot {
public:
    /// The view that `describe` makes of the pane's model, which it holds.
    ui::View withModel(ui::View (*describe)(Model *), Workspace &app)
    {
        return [this, describe, &app] {
            std::shared_ptr<const void> hold = m_hold.lock();
            if (!hold) {
                const auto model = std::make_shared<Model>(app);
                m_model = model.get();
                hold = model->holdForView();
                m_hold = hold;
            }
            return describe(m_model).owning(hold);
        };
    }

private:
    Model *m_model = nullptr;
    std::weak_ptr<const void> m_hold;
};
