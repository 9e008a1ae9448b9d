#pragma once

#include "Design/Kit/View.h"

class Reader;

/// The reader's text, scrolling. It keeps its place while an answer grows, and returns to the top for a new one.
ui::View continuousText(const Reader &reader);
