#pragma once

#include "Services/DesktopAPI/Hint.h"
#include "Session/Live/LiveAnswerStyle.h"

#include <QDateTime>
#include <QProperty>

#include <memory>

/// A suggested answer to one question. What changes is a property of the hint itself, so that a streamed piece wakes
/// the views of this hint and not those of the list.
struct HintRecord {
    QString id;
    LiveAnswerStyle style = LiveAnswerStyle::strict;
    QDateTime at;
    /// The question was typed rather than heard.
    bool isManualQuestion = false;

    QProperty<QString> question;
    /// Markdown.
    QProperty<QString> answer;
    QProperty<QList<HintChunk::Source>> references;
    /// The utterance that it answers, which may have left the transcript since.
    QProperty<std::optional<QString>> anchorUtteranceID;
};

/// A view that binds to a hint holds it, since the list drops its oldest.
using SharedHint = std::shared_ptr<HintRecord>;
