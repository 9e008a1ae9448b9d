#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The live interview: the transcript with its hints, beside the choices that a session starts with.
ui::View liveScreen(Workspace &app);
