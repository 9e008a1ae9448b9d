#pragma once

#include "Design/Kit/View.h"
#include "Screens/QuestionCards/DailyStudy/DailyStudyModel.h"

/// The daily study of the due question cards, by mouse or by keyboard alone: Space reveals, 1 to 4 grade.
ui::View dailyStudySheet(Workspace &app, DailyStudySetup setup);
ui::View dailyStudyPage(DailyStudyModel *model);
