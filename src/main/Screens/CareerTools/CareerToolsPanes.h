#pragma once

#include "Design/Kit/View.h"
#include "Screens/CareerTools/CareerToolsModel.h"

// The contents of the three tabs, each with the sheets and confirmations that it presents.

ui::View offersContent(CareerToolsModel *model);
ui::View answersContent(CareerToolsModel *model);
ui::View careerContent(CareerToolsModel *model);

/// The career advice, at the top of the answers' detail while there is some.
ui::View careerAdviceCard(CareerToolsModel *model);
