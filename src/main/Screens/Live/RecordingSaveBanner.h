#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// How the upload of an interview's recording stands, with the ways on from there. Absent while there is none.
ui::View recordingSaveBanner(Workspace &app);
