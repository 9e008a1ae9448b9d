#pragma once

#include "Design/Kit/View.h"

#include <QStringList>

#include <functional>

class Workspace;

/// Takes question prompts from one of the author's transcribed recordings. At most `capacity` can be chosen (the free
/// slots of the round); those already in the story (`existing`, every prompt of every round) are not offered. Import
/// hands the chosen prompts, as the service wrote them and in the order listed, to `onInsert`, and then dismisses.
ui::View questionImportSheet(Workspace &app, int capacity, QStringList existing,
    std::function<void(const QStringList &prompts)> onInsert, ui::Action dismiss);
