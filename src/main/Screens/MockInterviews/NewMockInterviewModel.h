#pragma once

#include "Domain/Job.h"
#include "Domain/MockInterview.h"
#include "Domain/Resume.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// The settings of a new mock interview, and its creation, which goes on after the sheet is closed.
class NewMockInterviewModel : public SheetModel {
public:
    struct Choices {
        const QProperty<QList<Job>> *jobs;
        const QProperty<QList<Resume>> *resumes;
    };

    NewMockInterviewModel(Workspace &app, std::function<void()> dismiss, Choices choices,
        std::function<void(const InterviewSession &)> onCreated);

    /// The page's lists, which a load may change while the sheet is open.
    const Choices choices;

    QProperty<QString> role{u"business"_s};
    QProperty<QString> type{u"general"_s};
    QProperty<QString> persona{u"friendly"_s};
    /// Empty for none.
    QProperty<QString> jobID;
    /// Empty to let the service choose.
    QProperty<QString> resumeID;
    QProperty<QString> targetTopic;
    QProperty<QString> customPrompt;
    QProperty<bool> busy{false};
    QProperty<Phrase> error;

    /// What the settings ask of the service, in the language of the interface.
    InterviewInput input() const;
    void create();

private:
    Task<> creating(InterviewInput input);

    const std::function<void(const InterviewSession &)> m_onCreated;
};
