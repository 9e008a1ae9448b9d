#pragma once

#include "Core/Phrase.h"

/// The kinds of artifact that a blank tab offers as tiles.
enum class LauncherTile { localFile, resume, careerMemory, knowledge };

struct TileFace {
    Phrase title;
    QString artwork;
    /// Stands in for the artwork.
    QString symbol;
};

TileFace faceOf(LauncherTile tile);
