#pragma once

#include "Core/Phrase.h"

/// What a tool of the service is called on screen. One that we do not know keeps its name.
QString toolLabel(const QString &name);
