#pragma once

#include "Screens/Shared/HostCommands.h"

#include <QProperty>

/// What the library page hands to the screens that it hosts.
///
/// The page's header asks a hosted screen for something by raising one of its counters (`raise`).
struct LibraryHosting {
    QProperty<int> prepCreateCardTrigger{0};
    QProperty<int> prepGenerateSetTrigger{0};
    QProperty<int> prepRefreshTrigger{0};
};
