#pragma once

#include "Design/Kit/View.h"

#include <functional>

class Workspace;

/// Lists the author's transcribed recordings and the questions found in each, to tick up to `capacity` of them.
ui::View recordingImportSheet(Workspace &app, qsizetype capacity, QStringList existing, std::function<void()> dismiss,
    std::function<void(QStringList)> onInsert);
