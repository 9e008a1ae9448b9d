#pragma once

#include "Session/Live/LiveHints.h"
#include "Session/Live/LiveTranscript.h"

/// Listens to the transcript and asks for a hint once the interviewer has finished a question. A question spoken in
/// several utterances keeps one hint, which is asked again with the longer text.
class QuestionDetector {
public:
    QuestionDetector(const LiveTranscript &transcript, LiveHints &hints);

    /// Drops the question that is waiting to be asked.
    void cancel() { m_suggestion.cancel(); }
    /// Also forgets the question asked last.
    void reset();

private:
    void suggest(const Utterance &utterance);
    Task<> askWhenFinished(QuestionBlock block, QString anchorID, SharedHint replaced);
    Task<> waitForInterviewer() const;

    const LiveTranscript &m_transcript;
    LiveHints &m_hints;
    std::optional<QString> m_lastAutoBlockID;
    std::vector<Subscription> m_subscriptions;
    TaskSlot m_suggestion;
};
