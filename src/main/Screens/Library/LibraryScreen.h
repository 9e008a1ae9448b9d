#pragma once

#include "Design/Kit/View.h"

class LibraryModel;
class Workspace;

/// The career memory, the knowledge documents and the uploaded files under one header, beside the recordings, the
/// question cards and the desktop files, which it hosts.
ui::View libraryScreen(Workspace &app);
ui::View libraryPage(LibraryModel *model);
