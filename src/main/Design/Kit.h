#pragma once

// Everything that a screen's view needs. docs/view-kit.md is the guide.

#include "Design/Composer/Composer.h"
#include "Design/Controls/BannerRow.h"
#include "Design/Controls/Buttons.h"
#include "Design/Controls/Choices.h"
#include "Design/Controls/ColorPicker.h"
#include "Design/Controls/Disclosure.h"
#include "Design/Controls/FileDrops.h"
#include "Design/Controls/Inputs.h"
#include "Design/Controls/JumpToBottom.h"
#include "Design/Controls/Notices.h"
#include "Design/Controls/Page.h"
#include "Design/Controls/Pictures.h"
#include "Design/Controls/Sheets.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Fields.h"
#include "Design/Kit/Lists.h"
#include "Design/Kit/Menus.h"
#include "Design/Kit/Motion.h"
#include "Design/Markdown/Markdown.h"
