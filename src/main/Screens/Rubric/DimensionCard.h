#pragma once

#include "Design/Kit/View.h"
#include "Domain/JobScores.h"

/// The name, weight and AI switch of one dimension, over what each of its five levels means.
ui::View dimensionCard(ui::Binding<ScoringDimension> dimension);
