#pragma once

#include "Design/Kit/View.h"

#include <QProperty>

/// Commands a pane that a page hosts under its own header: the pane observes the counter and acts on each change, never
/// on the value it starts with, so showing a tab does nothing until a button is pressed. The counter belongs to the
/// host and must outlive the pane.
inline void raise(QProperty<int> &counter)
{
    counter = counter.value() + 1;
}

/// What a hosted pane gives its host from its entry point: its content, and the buttons for the end of the host's
/// header, which command the content through the host's counters.
struct HostedPane {
    ui::View content;
    ui::Views headerActions;
};
