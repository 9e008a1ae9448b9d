#pragma once

#include "Design/Kit/View.h"

/// A card that plays an audio file. Nothing is loaded until Play is pressed, and playback ends with the view.
ui::View plexoraAudioPreviewView(QString path, QString title);
