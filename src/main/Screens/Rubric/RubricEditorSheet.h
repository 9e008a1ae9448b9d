#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// Edits the rubric that the user's jobs are scored against. `onSaved` may run after the sheet was closed.
ui::View rubricEditorSheet(Workspace &app, ui::Action dismiss, ui::Action onSaved = {});
