#pragma once

#include "Core/TaskSlot.h"
#include "Platform/Settings.h"
#include "Services/DesktopAPI/Choices.h"
#include "Session/Live/LiveAnswerStyle.h"
#include "Session/SharedState.h"

/// What the library offers for a live interview, and what the user has chosen.
class LiveOptions {
public:
    explicit LiveOptions(SharedState &shared);

    QProperty<Choices> options;
    /// The options are loading.
    QProperty<bool> working{false};
    /// Why the last load failed; empty once one succeeds.
    QProperty<Phrase> optionsError;
    /// Grows whenever the user's content has changed; screens that list it reload then.
    QProperty<qint64> libraryRevision{0};

    // Ids, empty for none.
    QProperty<QString> resume;
    QProperty<QString> job;

    /// The interviewer is heard through the system audio, rather than in the room.
    QProperty<bool> online{true};
    // These two outlast the run.
    Setting<bool> recordAudio{u"quorvanta.live.recordAudio"_s, true};
    QProperty<LiveAnswerStyle> answerStyle;

    // Null if it is not on offer.
    const Choices::Job *offeredJob(const QString &id) const;
    const Choices::Resume *offeredResume(const QString &id) const;
    /// Also chooses the resume that goes with the job, or else the first.
    void chooseJob(const QString &id);

    /// Reloads the options, and returns once the newest load has ended. A failure goes to `optionsError`, and a load
    /// that another supersedes ends there, so that only the newest counts.
    Task<> refresh();
    /// The same, for callers that do not wait.
    void startRefresh();
    void notifyLibraryChanged();

protected:
    /// Also drops the loads under way.
    void forgetOptions();

private:
    Task<> load();
    void offer(const Choices &choices);

    SharedState &m_shared;
    Setting<QString> m_storedAnswerStyle{u"quorvanta.live.answerStyle"_s, rawValue(LiveAnswerStyle::strict)};
    Subscription m_answerStyleChanges;
    TaskSlot m_load;
};
