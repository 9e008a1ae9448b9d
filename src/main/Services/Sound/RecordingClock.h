#pragma once

#include "Core/Task.h"

#include <QProperty>

/// Sets `elapsedSeconds` at each whole second from now, until it is cancelled.
Task<> countSeconds(QProperty<qint64> *elapsedSeconds);
