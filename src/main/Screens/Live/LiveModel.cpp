/*
 * Answers the live screen's questions from the workspace's properties and passes the screen's
 * commands on to the workspace. The session and conversation stay in the workspace, while this
 * class keeps what belongs to the screen, such as whether a recording failure was dismissed.
 * `start()` resets that flag, `dismissRecordingFailure()` sets it and `recordingFailureNotice()`
 * reads it.
 */
#include "Screens/Live/LiveModel.h"

#include "Core/TextRules.h"
#include "Platform/Launcher.h"

bool LiveModel::canChooseMaterial() const
{
    return !app.streaming && !app.working && app.userID.value();
}

void LiveModel::requestStart()
{
    // The consent question opens only if this returns true; `start()` then follows from its
    // confirming button.
    consent = app.requireSignIn();
}

void LiveModel::start()
{
    // Without this reset, a failure in the new session would stay hidden if an earlier one had
    // been dismissed.
    m_isRecordingFailureDismissed = false;
    app.start();
}

bool LiveModel::isRecording() const
{
    return app.listening && app.recordAudio.value() && app.recordingFailure.value().isEmpty();
}

QString LiveModel::recordingClock() const
{
    const qint64 seconds = app.recordingElapsedSeconds;
    // 3725 seconds give 62 and 5, so "62:05".
    return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

bool LiveModel::hearsSoundOn(int channel) const
{
    return app.audioLevels.value().value(channel) > LiveSession::silenceLevel;
}

QList<PartialLine> LiveModel::partialLines() const
{
    QList<PartialLine> lines;
    for (const auto &[channel, words] : app.partial.value().asKeyValueRange()) {
        // Only online does the candidate's channel mark words as mine; face to face, no partial
        // line does.
        if (!words.isEmpty())
            lines.append({channel, words, app.online && channel == candidateChannel});
    }
    return lines;
}

bool LiveModel::hasConversation() const
{
    return !app.transcript.value().isEmpty() || !app.hints.value().isEmpty() || !app.partial.value().isEmpty();
}

bool LiveModel::canClear() const
{
    return !app.streaming && (hasConversation() || !app.question.value().isEmpty() || !app.answer.value().isEmpty());
}

bool LiveModel::isOnPanel(const HintRecord &hint) const
{
    // Compares addresses, so a copy of the selected hint does not count, even with the same ID.
    return app.panelVisible && app.selectedHint().get() == &hint;
}

bool LiveModel::canAskDraft() const
{
    return !isBlank(app.draft.value());
}

void LiveModel::askDraft()
{
    // Pinned again first, so that the view follows the new hint even if the user had scrolled
    // away.
    isPinnedToBottom = true;
    app.askDraft();
}

void LiveModel::continueMyAnswer()
{
    isPinnedToBottom = true;
    app.continueMyAnswer();
}

void LiveModel::sendToPanel(const HintRecord &hint)
{
    app.selectHint(app.indexOfHint(hint.id));
    // Before the panel opens, or it would show the web page's text or the script that it had.
    if (!app.feed.desktop)
        app.feed.present(hint.question, hint.answer);
    if (!app.panelVisible)
        app.togglePanel();
}

bool LiveModel::offersSoundSettings() const
{
    return app.audioPermissionIssue.value() && launcher().hasSoundSettings();
}

void LiveModel::openSoundSettings()
{
    launcher().openSoundSettings();
}

Phrase LiveModel::recordingFailureNotice() const
{
    return m_isRecordingFailureDismissed ? Phrase() : app.recordingFailure.value();
}

void LiveModel::dismissRecordingFailure()
{
    m_isRecordingFailureDismissed = true;
    // A running session still needs it, to keep "REC" hidden.
    if (!app.streaming)
        app.recordingFailure = Phrase();
}
