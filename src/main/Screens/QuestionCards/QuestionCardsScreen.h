#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/HostCommands.h"

class QuestionCardsModel;
class Workspace;

/// The counters through which the page that hosts the tab commands it. They belong to the host and outlive the tab.
struct QuestionCardsCommands {
    QProperty<int> &newCard;
    QProperty<int> &generateSet;
    QProperty<int> &refresh;
};

/// The Q&A Cards tab as a page hosts it, under the page's own header: the study list, the chosen item's detail and the
/// daily study, with the buttons "AI Generate Set", "New Q&A Card" and "Refresh" for the header.
HostedPane hostedQuestionCards(Workspace &app, QuestionCardsCommands commands);
/// The tab, with a model that tests hold.
ui::View questionCardsPage(QuestionCardsModel *model);
