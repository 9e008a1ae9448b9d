#pragma once

#include "Design/Kit/View.h"
#include "Domain/Job.h"

class Workspace;

/// Adds a job, or edits `initial`. `onSaved` gets the job as the service stored it, and may run after the sheet closed.
ui::View jobEditorSheet(
    Workspace &app, ui::Action dismiss, std::optional<Job> initial, std::function<void(const Job &)> onSaved);
