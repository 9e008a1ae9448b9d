#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

/// The faces and sizes that the first windows are likely to draw in.
struct FontForecast {
    struct Faces {
        /// As the font list names it first.
        std::string family;
        /// Of its upright faces, as OpenType counts them: 400 is regular, 700 bold.
        std::vector<int> weights;
        /// Of its italic faces, likewise.
        std::vector<int> italicWeights;
        /// The likeliest first.
        std::vector<int> pixelSizes;
    };

    /// The likeliest first.
    std::vector<Faces> faces;
};

/// Reads the system's font configuration on a thread of its own, while the application connects to the display, and
/// sorts the installed faces by their file, which each new font engine's match then looks among. The first text to be
/// measured would otherwise wait for that. It reads the list of all installed faces, as Qt's font database reads it
/// to be made, so that the database takes that list rather than wait for it. Then, for each face and size of
/// `forecast`, it has the configuration's rules applied to the pattern that a font engine of that face and size will
/// ask about, and matches the pattern so made, so that the engine takes the answers rather than wait for the same work.
/// Call it once the environment no longer changes, and end the thread (destroy it, which stops what is left of the
/// forecast) before the application object: Qt's font database destroys fontconfig's configuration with it.
[[nodiscard]] std::jthread preloadFontCatalog(FontForecast forecast = {});

/// How many of the engines' questions took an answer worked out ahead, so far.
int foreseenFontAnswers();

/// How many of the engines' matches took one worked out ahead, so far.
int foreseenFontMatches();

/// How many times the list of all installed faces was taken from the one read ahead, so far.
int fontListsTakenAhead();

/// Reads the list of installed fonts into Qt's font database on a thread of its own, while the main thread builds and
/// shows the window. The database is shared by all threads, unlike the fonts made from it, and the first text to be
/// measured, the menu bar's, would otherwise read it on the main thread. Call it once the application object is made.
/// `then` runs on the same thread after it.
[[nodiscard]] std::jthread preloadFontList(std::function<void()> then = {});
