#pragma once

#include <QString>

// Tells the interviewer's questions from the rest of what they say, in Chinese and English.

/// An acknowledgement ("好的", "got it") or small talk about the call ("能听到吗", "请稍等").
bool isSmallTalk(const QString &speech);

/// Asks something, or asks the candidate to speak.
bool isQuestionText(const QString &speech);
