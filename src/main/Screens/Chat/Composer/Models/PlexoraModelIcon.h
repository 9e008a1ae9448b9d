#pragma once

#include "Design/Kit/View.h"

struct DesktopChatModel;

/// The name of a model's icon: from its icon reference, or else from its provider. Empty if it has none.
QString iconStem(const DesktopChatModel &model);

/// A lettered tile for the model's family, or the atom for a model that has none.
ui::View plexoraModelIcon(const DesktopChatModel &model, int size);
