/*
 * Resolves the stored ids of the chosen job, resume and skill against the current lists each time
 * they are asked for. An id that is no longer in its list therefore counts as no choice, although
 * the id itself is kept. The right panel's tab is linked by default, until the user dismisses it.
 */
#include "Screens/Chat/State/ChatContext.h"

#include "Session/Workspace.h"

#include <algorithm>

namespace {

/// Null for the empty id.
template <class Item> const Item *chosenOf(const QList<Item> &items, const QString &id)
{
    const auto item = std::ranges::find(items, id, &Item::id);
    // The empty id means no choice, even if an item had an empty id. The pointer leads into the
    // list, so it is used up before that can change.
    return id.isEmpty() || item == items.end() ? nullptr : &*item;
}

} // namespace

QString jobLabel(const Job &job)
{
    return job.company + u" · "_s + job.title;
}

ChatContext::ChatContext(Workspace &app, UserScope &user) : m_app(app), m_user(user)
{
    const auto relinkTab = [this] { dismissedRightTabID = std::nullopt; };
    m_subscriptions = {observe(app.activeRightTabID, relinkTab), observe(app.rightPanelOpen, relinkTab)};
}

QList<Job> ChatContext::jobs() const
{
    return m_user.jobs.items;
}

std::optional<QString> ChatContext::selectedJobLabel() const
{
    if (const Job *job = chosenOf(m_user.jobs.items.value(), selectedJobID))
        return jobLabel(*job);
    return std::nullopt;
}

std::optional<QString> ChatContext::selectedResumeLabel() const
{
    if (const Choices::Resume *resume = chosenOf(m_app.options.value().resumes, selectedResumeID))
        return resume->title;
    return std::nullopt;
}

std::optional<DesktopChatSkill> ChatContext::selectedSkill() const
{
    if (const DesktopChatSkill *skill = chosenOf(DesktopChatSkill::all(), selectedSkillID))
        return *skill;
    return std::nullopt;
}

std::optional<RightArtifactTab> ChatContext::activeLinkedRightTab() const
{
    const std::optional<RightArtifactTab> tab = m_app.activeRightTab();
    // Dismissal is tied to one tab id, so a different active tab is linked regardless.
    if (!m_app.rightPanelOpen || !tab || tab->kind.isBlank() || tab->id == dismissedRightTabID.value())
        return std::nullopt;
    return tab;
}
