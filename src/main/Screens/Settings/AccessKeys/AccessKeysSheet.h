#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// Lists, creates and revokes the read-only keys to the story library.
ui::View accessKeysSheet(Workspace &app, ui::Action dismiss);
