#pragma once

#include "Design/Kit/View.h"
#include "Screens/CareerTools/CareerToolsModel.h"
#include "Screens/Shared/HostCommands.h"

class Workspace;

/// The whole career tools page: offers, saved answers with career advice, and the goal with its notes.
ui::View careerToolsScreen(Workspace &app);

/// The counters through which the page that hosts the offers commands them. They belong to the host and outlive the
/// pane.
struct OffersCommands {
    QProperty<int> &addOffer;
    QProperty<int> &refresh;
};

/// The offers compared by total compensation, as a page hosts them under its own header, with the button "Add Offer"
/// for that header.
HostedPane hostedOffers(Workspace &app, OffersCommands commands);

/// The career goal and the notes kept on this computer, as a page hosts them. Each raise of `refresh`, which belongs to
/// the host and outlives the pane, loads the goal again.
HostedPane hostedCareerGoal(Workspace &app, QProperty<int> &refresh);

/// Either pane, or the page, with a model that tests hold.
ui::View careerToolsPane(CareerToolsModel *model);
