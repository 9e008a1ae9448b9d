#pragma once

#include "Design/Kit/View.h"
#include "Screens/CareerTools/CareerToolsModel.h"

class Workspace;

/// The whole career tools page: offers, saved answers with career advice, and the goal with its notes.
ui::View careerToolsScreen(Workspace &app);

/// The offers compared by total compensation, for a page that hosts them. Its header raises `addTrigger` to open the
/// editor for a new offer, and `refreshTrigger` to load them again; both must outlive the pane.
ui::View offersPane(Workspace &app, QProperty<int> &addTrigger, QProperty<int> &refreshTrigger);

/// The career goal and the notes kept on this computer, for a page that hosts them. Each raise of `refreshTrigger`,
/// which must outlive the pane, loads the goal again.
ui::View careerGoalPane(Workspace &app, QProperty<int> &refreshTrigger);

/// Either pane, or the page, with a model that tests hold.
ui::View careerToolsPane(CareerToolsModel *model);
