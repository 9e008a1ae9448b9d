/*
 * Holds the state of the job market pane and asks the service for what it shows. A submitted
 * search or a changed filter ends in reload(), which resets `market` to the current query; the
 * list then fetches its pages through page(). When its items change, listChanged() checks that the
 * open posting is still among them. Collecting is a task of its own, which marks the posting,
 * renews its copy and tells the rest of the app.
 */
#include "Screens/JobMarket/JobMarketModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Data/QuorvantaRepository.h"
#include "Domain/Job.h"
#include "Session/Workspace.h"

JobMarketModel::JobMarketModel(Workspace &app) : ScreenModel(app)
{
    m_listChanges = observe(market.items(), [this] { listChanged(); });
    reload();
}

bool JobMarketModel::isCollected(const MarketJob &job) const
{
    // The service's mark or our own: a posting collected here counts even while its copy has no
    // followedJobId.
    return job.followedJobId.has_value() || collectedMarketIDs.value().contains(job.id);
}

bool JobMarketModel::isSelected(const QString &id) const
{
    const std::optional<MarketJob> &selected = selectedMarketJob.value();
    return selected && selected->id == id;
}

void JobMarketModel::reload()
{
    // Asked for until they have come once; later searches and filters use the same choices.
    if (!marketFacets.value() && !m_facets.isRunning())
        m_facets.start(loadFacets());
    market.reset({marketSearch, marketFilters});
}

void JobMarketModel::followHost(const QProperty<int> &refreshTrigger)
{
    m_refreshCommands = observe(refreshTrigger, [this] { reload(); });
}

Task<> JobMarketModel::loadFacets()
{
    // Without them the filters are not offered; the next load asks again.
    if (std::optional<MarketJobFacets> facets = co_await attempt(app.api.repository.marketJobFacets()))
        marketFacets = std::move(facets);
}

Task<ListPage<MarketJob>> JobMarketModel::page(const MarketQuery &query, qint64 offset) const
{
    return byTotal(app.api.repository.marketJobs(query.search, query.filters, offset));
}

void JobMarketModel::listChanged()
{
    // A reset whose postings no longer hold the one shown closes its detail; one still listed stays as it was.
    if (const std::optional<MarketJob> selected = selectedMarketJob.value();
        selected && !market.store.contains(selected->id))
        selectedMarketJob = std::nullopt;
}

void JobMarketModel::clearSearch()
{
    marketSearch = QString();
    reload();
}

void JobMarketModel::setCity(const QString &id)
{
    // The menu's "All Cities" has an empty id, which stands for no city filter.
    modify(marketFilters, [&](MarketJobFilters &filters) { filters.city = unlessEmpty(id); });
    reload();
}

void JobMarketModel::setEmployer(const QString &id)
{
    modify(marketFilters, [&](MarketJobFilters &filters) { filters.employerGroup = unlessEmpty(id); });
    reload();
}

void JobMarketModel::toggleRemote()
{
    modify(marketFilters, [](MarketJobFilters &filters) { filters.remoteOnly = !filters.remoteOnly; });
    reload();
}

void JobMarketModel::collect(const MarketJob &job)
{
    // One posting at a time, and none twice. The task takes the posting and the user's id by
    // value, as it outlasts this call.
    if (!busyAction && !isCollected(job))
        runToTheEnd(collectPosting(job, user->userID));
}

Task<> JobMarketModel::collectPosting(MarketJob job, QString ownerID)
{
    // Held to the end of the task, so collecting stays barred while the fresh copy is fetched.
    const BusyScope busy(busyAction);
    try {
        co_await app.api.repository.collectMarketJob(job.id, ownerID);
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
        co_return;
    }
    modify(collectedMarketIDs, [&](QSet<QString> &collected) { collected.insert(job.id); });
    // The fresh copy carries the job that it became; without it the posting counts as collected all the same.
    if (const std::optional<MarketJob> fresh = co_await attempt(app.api.repository.marketJob(job.id))) {
        market.store.replace(*fresh);
        // The user may have opened another posting during the wait, and that one stays open.
        if (isSelected(fresh->id))
            selectedMarketJob = fresh;
    }
    app.notifyLibraryChanged();
}

void JobMarketModel::openMyJobs()
{
    app.goTo(WorkspaceSection::jobs);
}

QString JobMarketModel::metaLine(const MarketJob &job)
{
    QStringList parts;
    // " A " and "B" give "A · B"; without a location the line is "A", with no separator.
    for (const QString &part : {trimmed(job.companyName), trimmed(job.locationText.value_or(QString()))}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u" · "_s);
}
