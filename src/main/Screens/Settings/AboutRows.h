#pragma once

#include "Design/Kit/View.h"

// Each of these opens its page in the browser.
ui::View privacyRow();
ui::View termsRow();
ui::View webAppRow();

ui::View versionRow();
