#pragma once

#include "Design/Kit/View.h"
#include "Screens/CareerTools/CareerToolsModel.h"

class Workspace;

/// The whole career tools page: offers, saved answers with career advice, and the goal with its notes.
ui::View careerToolsScreen(Workspace &app);

/// The offers compared by total compensation, for a page that hosts them. `commands.action` opens the editor for a
/// new offer.
ui::View offersPane(Workspace &app, PaneCommands commands = {});

/// The career goal and the notes kept on this computer, for a page that hosts them.
ui::View careerGoalPane(Workspace &app, PaneCommands commands = {});

/// Either pane, or the page, with a model that tests hold.
ui::View careerToolsPane(CareerToolsModel *model);
