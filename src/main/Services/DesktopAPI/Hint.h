#pragma once

#include "Core/Record.h"

/// Asks for a suggested answer to one question of a live interview.
struct HintRequest {
    struct Turn {
        QString role; ///< "interviewer", "me" or a label that the user gave.
        QString text;

        bool operator==(const Turn &) const = default;
    };

    QString question;
    QList<Turn> history;
    std::optional<QString> myRecentSpeech;
    bool continueFromMe = false;
    std::optional<QString> resumeId, jobId;
    QString answerStyle = "strict"; ///< "strict" or "guided".

    bool operator==(const HintRequest &) const = default;
};
BOOST_DESCRIBE_STRUCT(HintRequest::Turn, (), (role, text))
BOOST_DESCRIBE_STRUCT(
    HintRequest, (), (question, history, myRecentSpeech, continueFromMe, resumeId, jobId, answerStyle))

/// One line of a streamed answer.
struct HintChunk {
    struct Source {
        QString kind, title;

        bool operator==(const Source &) const = default;
    };

    /// Replaces the sources of the answer.
    std::optional<QList<Source>> sources;
    std::optional<QString> code, error;
    /// The next piece of the answer's text.
    std::optional<QString> delta;
    std::optional<bool> done;

    bool operator==(const HintChunk &) const = default;
};
BOOST_DESCRIBE_STRUCT(HintChunk::Source, (), (kind, title))
BOOST_DESCRIBE_STRUCT(HintChunk, (), (sources, code, error, delta, done))
