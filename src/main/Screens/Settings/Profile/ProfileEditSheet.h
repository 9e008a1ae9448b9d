#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The display name, over the address and number of the account. `onSaved` may run after the sheet was closed.
ui::View profileEditSheet(Workspace &app, ui::Action dismiss, ui::Action onSaved);
