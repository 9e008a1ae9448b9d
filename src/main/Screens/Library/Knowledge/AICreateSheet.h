#pragma once

#include "Design/Kit/View.h"

class LibraryModel;

/// Asks the service to write a knowledge document on a topic, into the folder that is open.
ui::View aiCreateSheet(LibraryModel *model);
