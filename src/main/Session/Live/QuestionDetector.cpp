#include "Session/Live/QuestionDetector.h"

#include "Core/TextRules.h"
#include "Session/Live/QuestionPatterns.h"

namespace {

constexpr Duration pauseAfterUtterance = 480ms;
constexpr Duration speechCheckInterval = 350ms;
constexpr int mostSpeechChecks = 12;
/// Anything shorter adds nothing to a question, unless it is a question itself.
constexpr qsizetype shortestContinuation = 6;

} // namespace

QuestionDetector::QuestionDetector(const LiveTranscript &transcript, LiveHints &hints)
    : m_transcript(transcript), m_hints(hints)
{
    m_subscriptions = {
        transcript.utteranceHeard.connect([this](const Utterance &utterance) { suggest(utterance); }),
        transcript.speakerLabelled.connect([this](const Utterance &latest) {
            cancel();
            suggest(latest);
        }),
        hints.asking.connect([this] { cancel(); }),
    };
}

void QuestionDetector::reset()
{
    cancel();
    m_lastAutoBlockID.reset();
}

void QuestionDetector::suggest(const Utterance &utterance)
{
    const QString words = trimmed(utterance.text);
    if (utterance.role != SpeakerRole::interviewer || words.isEmpty() || isSmallTalk(words))
        return;

    const QuestionBlock block = m_transcript.compoundQuestion(utterance);
    const bool continuesLastQuestion = block.beforeID == m_lastAutoBlockID;
    const bool deservesHint = continuesLastQuestion
        ? characterCount(words) >= shortestContinuation || isQuestionText(words)
        : isQuestionText(block.text);
    if (deservesHint)
        m_suggestion.start(
            askWhenFinished(block, utterance.id, continuesLastQuestion ? m_hints.lastAutoHint() : nullptr));
}

Task<> QuestionDetector::askWhenFinished(QuestionBlock block, QString anchorID, SharedHint replaced)
{
    co_await sleepFor(pauseAfterUtterance);
    co_await waitForInterviewer();

    // A hint is not taken away from a candidate who is answering from it.
    const bool isOnScreen = replaced && m_hints.hints.value().contains(replaced) && !replaced->answer.value().isEmpty();
    if (isOnScreen && !m_transcript.wordsInProgress(candidateChannel).isEmpty())
        co_return;

    const QString unfinished = m_transcript.wordsInProgress(interviewerChannel);
    if (!unfinished.isEmpty())
        block.text = lastCharacters(block.text + u' ' + unfinished, longestQuestion);
    m_lastAutoBlockID = block.beforeID;
    m_hints.ask(block.text,
        {
            .before = block.beforeID,
            .anchorUtteranceID = anchorID,
            .replacingHintID = replaced ? std::optional(replaced->id) : std::nullopt,
            .trackAsAutoHint = true,
        });
}

/// Ends when the interviewer's unfinished speech is gone or has stopped changing, or has gone on for too long.
Task<> QuestionDetector::waitForInterviewer() const
{
    QString heard = m_transcript.wordsInProgress(interviewerChannel);
    for (int check = 1; check <= mostSpeechChecks && !heard.isEmpty(); ++check) {
        co_await sleepFor(speechCheckInterval);
        const QString earlier = std::exchange(heard, m_transcript.wordsInProgress(interviewerChannel));
        // One quiet interval may be no more than a breath, so the first does not count.
        if (heard == earlier && check > 1)
            break;
    }
}
