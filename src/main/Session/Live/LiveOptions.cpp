/*
 * Loads what the library offers and keeps the chosen job and resume within it. `startRefresh`
 * hands `load` to the slot, and the reply goes to `offer`, which replaces choices that are gone.
 * The answer style is read from the settings once and written back when it changes.
 */
#include "Session/Live/LiveOptions.h"

#include "Core/Activity.h"

LiveOptions::LiveOptions(SharedState &shared) : m_shared(shared)
{
    const bool isGuided = m_storedAnswerStyle.value() == rawValue(LiveAnswerStyle::guided);
    answerStyle = isGuided ? LiveAnswerStyle::guided : LiveAnswerStyle::strict;
    m_answerStyleChanges = observe(answerStyle, [this] { m_storedAnswerStyle = rawValue(answerStyle); });
}

const Choices::Job *LiveOptions::offeredJob(const QString &id) const
{
    const QList<Choices::Job> &jobs = options.value().jobs;
    const auto found = std::ranges::find(jobs, id, &Choices::Job::id);
    // Points into the list held by `options`, so it must not be kept across a reload.
    return found == jobs.end() ? nullptr : &*found;
}

const Choices::Resume *LiveOptions::offeredResume(const QString &id) const
{
    const QList<Choices::Resume> &resumes = options.value().resumes;
    const auto found = std::ranges::find(resumes, id, &Choices::Resume::id);
    return found == resumes.end() ? nullptr : &*found;
}

void LiveOptions::chooseJob(const QString &id)
{
    job = id;
    const Choices::Job *chosen = offeredJob(id);
    if (chosen && chosen->applicationResumeId && offeredResume(*chosen->applicationResumeId))
        resume = *chosen->applicationResumeId;
    else
        resume = options.value().resumes.value(0).id;
}

Task<> LiveOptions::refresh()
{
    startRefresh();
    // Signed out, no load is started here.
    co_await cleared(working);
}

void LiveOptions::startRefresh()
{
    if (m_shared.session.value())
        m_load.start(load());
}

Task<> LiveOptions::load()
{
    const BusyScope busy(working);
    try {
        offer(co_await m_shared.api.options());
    } catch (const std::exception &failure) {
        optionsError = phraseOf(failure);
    }
}

void LiveOptions::notifyLibraryChanged()
{
    libraryRevision = libraryRevision + 1;
    startRefresh();
}

void LiveOptions::forgetOptions()
{
    m_load.cancel();
    optionsError = Phrase();
    resume = QString();
    job = QString();
    options = Choices{};
}

void LiveOptions::offer(const Choices &choices)
{
    // Set first, since the lookups below search it.
    options = choices;
    if (!offeredJob(job))
        job = QString();
    // A resume still on offer is kept, even if its job has just been dropped.
    if (!offeredResume(resume))
        chooseJob(job);
    optionsError = Phrase();
}
