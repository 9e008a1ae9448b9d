#pragma once

#include "Core/Record.h"

/// An uploaded interview recording, with what the service has made of it so far.
struct InterviewRecording {
    QString id, title, filename;
    double fileSize = 0; ///< In bytes.
    QString language;
    std::optional<QString> jobId;
    QString status;
    qint64 progress = 0;
    std::optional<qint64> documentPartsCompleted, documentPartsTotal;
    std::optional<double> durationSeconds;
    std::optional<QString> transcript;
    std::optional<QString> markdown; ///< The AI notes.
    std::optional<QString> documentId, interviewDocumentId, error, createdAt, updatedAt, errorCode;
    std::optional<QString> cardsStatus, cardsError; ///< Of the extraction of question cards.
    std::optional<QString> audioChannelMode;
    std::optional<QMap<QString, QString>> speakerRoles; ///< From the speaker's number to "interviewer" or "candidate".

    bool operator==(const InterviewRecording &) const = default;
};
BOOST_DESCRIBE_STRUCT(InterviewRecording, (),
    (id, title, filename, fileSize, language, jobId, status, progress, documentPartsCompleted, documentPartsTotal,
        durationSeconds, transcript, markdown, documentId, interviewDocumentId, error, createdAt, updatedAt, errorCode,
        cardsStatus, cardsError, audioChannelMode, speakerRoles))
