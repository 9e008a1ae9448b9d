#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Session/Live/HintRecord.h"

class LiveOptions;
class LiveTranscript;
struct SharedState;
struct Utterance;

/// Where a question comes from, and where its hint goes.
struct AskOptions {
    /// The utterance at which the conversation sent along ends; none sends all of it.
    std::optional<QString> before;
    bool continueFromMe = false;
    std::optional<QString> anchorUtteranceID;
    bool isManualQuestion = false;
    /// Writes over this hint, if it is still there, instead of adding one.
    std::optional<QString> replacingHintID;
    bool trackAsAutoHint = false;
};

/// The hints of the live interview. One streams at a time, and the selected one is mirrored to the teleprompter.
class LiveHints {
public:
    LiveHints(SharedState &shared, const LiveOptions &options, const LiveTranscript &transcript);

    /// Why the last hint failed; empty once the next is asked.
    QProperty<Phrase> hintError;
    /// The latest 40, oldest first. The list changes only when a hint comes or goes.
    QProperty<QList<SharedHint>> hints;
    /// The selected hint; -1 for none.
    QProperty<qsizetype> hintIndex{-1};

    // These follow the selected hint.
    QProperty<QString> question;
    QProperty<QString> answer;
    QProperty<QList<HintChunk::Source>> references;

    /// The hint that is streaming, which need not be the selected one.
    QProperty<std::optional<QString>> generatingHintID;
    /// Follows `generatingHintID`.
    QProperty<bool> generating;

    /// The question being typed.
    QProperty<QString> draft;

    /// A question is about to be sent.
    Signal<> asking;

    /// Null for none.
    SharedHint selectedHint() const { return hints.value().value(hintIndex); }
    /// The hint that question detection asked for last, if it is still there.
    SharedHint lastAutoHint() const { return hints.value().value(indexOfHint(m_lastAutoHintID)); }
    /// -1 if there is no such hint.
    qsizetype indexOfHint(const std::optional<QString> &id) const;

    /// Starts a hint and selects it. A hint that is still streaming stops where it is.
    void ask(QString asked, const AskOptions &how = {});
    void askDraft();
    /// Asks the question that ends with this utterance.
    void askAbout(const Utterance &utterance);
    void regenerateHint(const HintRecord &hint);
    /// Asks how to go on from what the candidate has said.
    void continueMyAnswer();

    void selectHint(qsizetype index);
    /// The hint keeps what it has received.
    void cancelGeneration();
    void clearHints();

protected:
    /// The question being typed is the leaving user's.
    void forgetDraft() { draft = QString(); }

private:
    HintRequest requestFor(const QString &asked, const AskOptions &how) const;
    /// Each gives the index of an empty hint.
    qsizetype restartHint(qsizetype index, const QString &asked, const AskOptions &how);
    qsizetype addHint(const QString &asked, const AskOptions &how);

    Task<> generate(SharedHint hint, HintRequest request);
    void apply(const HintChunk &chunk, const SharedHint &hint);
    void reportFailure(const Phrase &message);

    SharedState &m_shared;
    const LiveOptions &m_options;
    const LiveTranscript &m_transcript;
    std::optional<QString> m_lastAutoHintID;
    TaskSlot m_generation;
};
