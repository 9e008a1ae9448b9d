#pragma once

#include "Core/Record.h"

/// A question that a story's author was asked, with the author's notes on it.
struct StoryQuestion {
    QString prompt, notes;

    bool isBlank() const;

    bool operator==(const StoryQuestion &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryQuestion, (), (prompt, notes))

/// One round of the interview that a story tells.
struct StoryRound {
    static constexpr qsizetype maximumQuestions = 20;
    static constexpr qsizetype maximumPromptCodePoints = 600;

    QString label;
    QList<StoryQuestion> questions;

    /// How many more questions the round may receive; blank ones count as free.
    qsizetype availableSlots() const;

    /// Fills blank questions first, then appends while there is room.
    /// Skips prompts that are blank, too long or already there, whatever their letter case.
    void insertPrompts(const QStringList &prompts);

    bool operator==(const StoryRound &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryRound, (), (label, questions))
