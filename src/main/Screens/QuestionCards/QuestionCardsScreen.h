#pragma once

#include "Design/Kit/View.h"

class QuestionCardsModel;
class Workspace;

/// The Q&A Cards tab on a page of its own, with its header: the study list, the chosen item's detail and the daily
/// study.
ui::View questionCardsScreen(Workspace &app);
/// The tab as the library hosts it, under the library's own header and toolbar, which call the model's commands.
ui::View questionCardsPage(QuestionCardsModel *model);
