#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/HostCommands.h"

class JobMarketModel;
class Workspace;

/// The public job market, as a page hosts it under its own header. Each raise of `refresh`, which belongs to the host
/// and outlives the pane, reloads it from the first page.
HostedPane hostedJobMarket(Workspace &app, QProperty<int> &refresh);

/// The pane, with a model that tests hold.
ui::View jobMarketPage(JobMarketModel *model);
