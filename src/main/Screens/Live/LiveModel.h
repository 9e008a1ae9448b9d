#pragma once

#include "Screens/Live/Timeline.h"
#include "Screens/Shared/ConfirmedCopy.h"
#include "Screens/Shared/ScreenModel.h"
#include "Session/Workspace.h"

/// Speech that is still being recognised.
struct PartialLine {
    qint64 channel = 0;
    QString text;
    bool isMine = false;

    bool operator==(const PartialLine &) const = default;
};

/// What the live screen adds to the workspace, which holds the interview itself. It starts afresh with each visit.
class LiveModel : public ScreenModel {
public:
    using ScreenModel::ScreenModel;

    // The two questions that the screen asks.
    QProperty<bool> consent{false};
    QProperty<bool> confirmClear{false};
    /// The conversation follows its newest line.
    QProperty<bool> isPinnedToBottom{true};

    // The session
    bool canChooseMaterial() const;
    /// Asks for consent, or for a sign-in first.
    void requestStart();
    void start();
    bool isRecording() const;
    /// "75:03": the minutes do not turn into hours.
    QString recordingClock() const;
    bool hearsSoundOn(int channel) const;

    // The conversation
    QList<TimelineEntry> timeline() const { return timelineEntries(app.transcript, app.hints); }
    QList<PartialLine> partialLines() const;
    bool hasConversation() const;
    bool canClear() const;

    // Hints
    bool isStreaming(const HintRecord &hint) const { return app.generatingHintID.value() == hint.id; }
    bool isDone(const HintRecord &hint) const { return !isStreaming(hint) && !hint.answer.value().isEmpty(); }
    bool isOnPanel(const HintRecord &hint) const;
    bool canAskDraft() const;
    void askDraft();
    void continueMyAnswer();
    void copy(const HintRecord &hint) { m_clipboard.copy(hint.id, hint.answer); }
    bool wasJustCopied(const HintRecord &hint) const { return m_clipboard.isConfirmedFor(hint.id); }
    void sendToPanel(const HintRecord &hint);

    // Failures
    /// Whether the error can be mended in the sound settings, and this desktop has them.
    bool offersSoundSettings() const;
    void openSoundSettings();
    /// Why the recording stopped. It is too grave to vanish unread, so it stays until it is dismissed.
    Phrase recordingFailureNotice() const;
    void dismissRecordingFailure();

private:
    QProperty<bool> m_isRecordingFailureDismissed{false};
    ConfirmedCopy m_clipboard;
};
