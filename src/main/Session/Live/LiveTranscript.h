#pragma once

#include "Core/Observation.h"
#include "Services/DesktopAPI/Hint.h"
#include "Services/Sound/SpeechEvent.h"
#include "Session/Live/Utterance.h"

class LiveOptions;

/// A question that the interviewer may have spread over several utterances.
struct QuestionBlock {
    QString text;
    /// Its first utterance: the conversation before the question ends there.
    QString beforeID;
};

/// The most characters of a question that the service is sent.
constexpr qsizetype longestQuestion = 1600;

/// What has been said in the live interview, and by whom.
class LiveTranscript {
public:
    explicit LiveTranscript(const LiveOptions &options);

    /// The latest 400 utterances, oldest first.
    QProperty<QList<Utterance>> transcript;
    /// What is being said just now, by channel.
    QProperty<QMap<qint64, QString>> partial;

    // These follow the two above.
    QProperty<qsizetype> meTurnCount;
    QProperty<bool> hasMySpeech;

    Signal<Utterance> utteranceHeard;
    /// With the latest utterance of the speaker who was given a role.
    Signal<Utterance> speakerLabelled;

    void hear(const SpeechEvent &event);
    /// Gives a role to the utterance's speaker, for all that they have said and will say.
    void label(const Utterance &utterance, const QString &role);

    /// The unfinished speech on a channel, trimmed. Empty face to face, where a channel says nothing of the speaker.
    QString wordsInProgress(int channel) const;
    /// The utterance with those of the interviewer that lead up to it.
    QuestionBlock compoundQuestion(const Utterance &utterance) const;
    /// The conversation up to an utterance, or all of it, as alternating turns.
    QList<HintRequest::Turn> mergedHistory(const std::optional<QString> &before) const;

    void clearTranscript();

private:
    std::optional<QString> roleOf(const QString &speaker, qint64 channel) const;

    const LiveOptions &m_options;
    /// By speaker.
    QMap<QString, std::optional<QString>> m_roles;
};
