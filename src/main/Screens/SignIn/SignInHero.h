#pragma once

#include "Design/Kit/View.h"

/// The picture beside the form, with the product's promise over it.
ui::View signInHero();
