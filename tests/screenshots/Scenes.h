#pragma once

#include "Stage.h"

/// One state of the application that is worth a picture, and the steps that lead to it from the scene before.
struct Scene {
    const char *name;
    std::function<void(Stage &)> arrange;
};

/// Scenes that follow one another in one run of the application.
struct Act {
    const char *name;
    QList<Scene> scenes;
    bool signedIn = true;
};

/// Every screen, sheet and popover. A new one gets a row here.
QList<Act> acts();
