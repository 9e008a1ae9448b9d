#pragma once

#include "Design/Kit/Rows.h"

class Workspace;
struct PartialLine;
struct Utterance;

// Speech in the conversation: the candidate's on the trailing side, and everybody else's on the leading one.

/// The most characters of one piece of speech that are shown, some minutes of it; the whole is copied.
constexpr int longestShownSpeech = 2000;

/// A finished utterance under its speaker, its time and what can be done with it.
ui::View transcriptRow(Workspace &app, const Utterance &utterance);

/// Speech that is still being recognised.
ui::View partialRow(ui::Live<PartialLine> line);

/// A question that the candidate typed, in the look of their speech.
ui::View typedQuestionRow(ui::Text question);
