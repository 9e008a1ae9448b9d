#pragma once

#include "Design/Kit/View.h"

class QuestionCardsModel;
class Workspace;

/// The Q&A Cards tab: the study list, the detail of the chosen item and the daily study.
ui::View questionCardsScreen(Workspace &app);
ui::View questionCardsPage(QuestionCardsModel *model);
