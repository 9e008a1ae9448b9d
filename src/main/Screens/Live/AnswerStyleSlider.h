#pragma once

#include "Design/Kit/View.h"
#include "Session/Live/LiveAnswerStyle.h"

/// A knob that is dragged or clicked to either end of its track, over the names of the two styles.
ui::View answerStyleDraggableSlider(ui::Binding<LiveAnswerStyle> selection);
