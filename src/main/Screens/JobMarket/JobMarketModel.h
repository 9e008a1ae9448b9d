#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/JobMarket.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>
#include <QSet>

/// What the market is asked for: the search as it was submitted, and the filters.
struct MarketQuery {
    QString search;
    MarketJobFilters filters;
    bool operator==(const MarketQuery &) const = default;
};

/// The public job market: postings searched and filtered by the service, a page at a time, which the user can collect
/// into their own jobs.
class JobMarketModel : public ScreenModel {
public:
    explicit JobMarketModel(Workspace &app);

    /// As typed; it reaches the service only when submitted.
    QProperty<QString> marketSearch;
    QProperty<MarketJobFilters> marketFilters;
    /// The choices of the filters, once the service has given them.
    QProperty<std::optional<MarketJobFacets>> marketFacets;
    QProperty<std::optional<MarketJob>> selectedMarketJob;
    /// Collected while the pane is shown; the service marks the others.
    QProperty<QSet<QString>> collectedMarketIDs;
    /// A posting is being collected.
    QProperty<bool> busyAction{false};
    /// Why collecting failed. The list's own failure is `market.error`.
    QProperty<Phrase> errorMessage;

    bool isCollected(const MarketJob &job) const;
    bool isSelected(const QString &id) const;
    bool hasSelection() const { return selectedMarketJob.value().has_value(); }

    /// From the first page, with the search as it stands now.
    void reload();
    /// Reloads on each raise of the counter of the page that hosts the pane (`raise`), which must outlive it.
    void followHost(const QProperty<int> &refreshTrigger);
    void loadMore() { market.loadMore(); }
    void submitSearch() { reload(); }
    void clearSearch();
    void setCity(const QString &id);
    void setEmployer(const QString &id);
    void toggleRemote();
    void select(const MarketJob &job) { selectedMarketJob = job; }
    void closeDetail() { selectedMarketJob = std::nullopt; }
    void collect(const MarketJob &job);
    void openMyJobs();

    /// "Company · Location", of those that are not blank.
    static QString metaLine(const MarketJob &job);

private:
    Task<> loadFacets();
    Task<> collectPosting(MarketJob job, QString ownerID);
    Task<ListPage<MarketJob>> page(const MarketQuery &query, qint64 offset) const;
    void listChanged();

public:
    /// Only the latest reset applies, Load More waits for the load under way, and further pages follow the query that
    /// produced the list.
    PagedList<MarketJob, MarketQuery> market{[this](MarketQuery query, qint64 offset) { return page(query, offset); }};

private:
    Subscription m_refreshCommands;
    Subscription m_listChanges;
    TaskSlot m_facets;
};
