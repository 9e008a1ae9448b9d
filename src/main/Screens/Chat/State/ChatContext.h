#pragma once

#include "Core/Observation.h"
#include "Core/Task.h"
#include "Domain/Job.h"
#include "Services/DesktopAPI/ChatSkill.h"
#include "Session/Navigation/RightArtifactTab.h"

class UserScope;
class Workspace;

/// The company and the title.
QString jobLabel(const Job &job);

/// What frames every turn until the user changes it: a skill, a job, a resume and the document open beside the chat.
class ChatContext {
public:
    ChatContext(Workspace &app, UserScope &user);

    /// The user's jobs, which their scope keeps.
    QList<Job> jobs() const;
    // Empty for none.
    QProperty<QString> selectedJobID;
    QProperty<QString> selectedResumeID;
    QProperty<QString> selectedSkillID;
    /// The tab that the user took out of the context. Selecting a tab or reopening the panel forgets it.
    QProperty<std::optional<QString>> dismissedRightTabID;

    std::optional<QString> selectedJobLabel() const;
    std::optional<QString> selectedResumeLabel() const;
    std::optional<DesktopChatSkill> selectedSkill() const;
    /// The tab of the right panel that goes with the next turn.
    std::optional<RightArtifactTab> activeLinkedRightTab() const;

private:
    Workspace &m_app;
    UserScope &m_user;
    std::vector<Subscription> m_subscriptions;
};
