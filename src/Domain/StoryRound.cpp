/*
 * Counts a round's free places and merges prompts into it, treating a question as taken once its
 * prompt or notes hold text.
 */
#include "Domain/StoryRound.h"

#include "Core/TextRules.h"

#include <QSet>

#include <algorithm>

bool StoryQuestion::isBlank() const
{
    return ::isBlank(prompt) && ::isBlank(notes);
}

qsizetype StoryRound::availableSlots() const
{
    // Five questions, two of them blank, leave 20 - 3 = 17 places.
    const qsizetype inUse = questions.size() - std::ranges::count_if(questions, &StoryQuestion::isBlank);
    return std::max<qsizetype>(0, maximumQuestions - inUse);
}

void StoryRound::insertPrompts(const QStringList &prompts)
{
    QSet<QString> known;
    for (const StoryQuestion &question : std::as_const(questions))
        known.insert(trimmed(question.prompt).toLower());

    for (const QString &candidate : prompts) {
        const QString prompt = trimmed(candidate);
        // The length is counted in code points, so an emoji outside the basic plane counts once,
        // not twice.
        if (prompt.isEmpty() || prompt.toUcs4().size() > maximumPromptCodePoints || known.contains(prompt.toLower()))
            continue;
        // Recording it here also skips repeats within the incoming list.
        known.insert(prompt.toLower());

        if (const auto blank = std::ranges::find_if(questions, &StoryQuestion::isBlank); blank != questions.end())
            *blank = {prompt, {}};
        else if (questions.size() < maximumQuestions)
            questions.append({prompt, {}});
        else
            return;
    }
}
