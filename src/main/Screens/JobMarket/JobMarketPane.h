#pragma once

#include "Design/Kit/View.h"

#include <QProperty>

class JobMarketModel;
class Workspace;

/// The public job market, for the page that hosts it. Each raise of `refreshTrigger`, which must outlive the pane,
/// reloads it from the first page.
ui::View jobMarketPane(Workspace &app, QProperty<int> &refreshTrigger);

/// The pane, with a model that tests hold.
ui::View jobMarketPage(JobMarketModel *model);
