#pragma once

#include "Core/Phrase.h"
#include "Design/Kit/View.h"

#include <functional>

class DesktopAudioPlayer;

/// What one audio control plays, and how it is worded. A player may hold another document's audio: the controls show
/// its state only while it holds this one's.
struct AudioPlayerOptions {
    /// The audio's key as the player names it (`DesktopAudioPlayer::currentKey`); read inside bindings.
    std::function<QString()> key;
    /// Loads and plays the audio, or pauses and resumes it.
    std::function<void()> toggle;
    Phrase play = text("播放", "Play");
    Phrase pause = text("暂停", "Pause");
    /// In place of the position until the audio is loaded.
    ui::View idle{};
    /// The slider's widest; it takes the room there is by default.
    int widestSlider = 0;
    bool rateMenu = true;
};

/// A strip of the play button, the position (a slider and "elapsed / total") and the rate menu, for a pane that shows
/// a document and its audio.
ui::View audioPlayerStrip(DesktopAudioPlayer *player, AudioPlayerOptions options);

/// The player of a page of its own: the play button and the rate menu, over the slider and its elapsed and total
/// times, then the player's error.
ui::View audioPlayerStack(DesktopAudioPlayer *player, AudioPlayerOptions options);

/// "1x", "1.25x", "2x": the rate as its menu's label shows it.
QString playbackRateLabel(double rate);
/// The position as a screen reader says it, in the times shown: "01:23 of 04:05", or the time alone while the length
/// is unknown.
QString spokenPosition(double elapsed, double total);
