#pragma once

#include "Design/Kit/View.h"
#include "Screens/Stories/Editor/StoryEditorModel.h"

class Workspace;

/// The editor of a story: its details, rounds and questions, price and reflection. `onSaved` runs after each save.
ui::View storyEditorSheet(
    Workspace &app, StoryEditorInput input, std::function<void()> dismiss, std::function<void()> onSaved);
/// The rounds and their questions, laid out anew only when a round or a question comes or goes.
ui::View roundsEditor(StoryEditorModel *model);
/// The AI draft buttons, and the pickers that they open.
ui::View aiDraftRow(StoryEditorModel *model);
