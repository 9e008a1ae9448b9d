/*
 * Keeps a tab's document loaded. A fetch stores a wording function in `m_fetched`, and
 * `resolvedSource` is bound to its result.
 */
#include "Screens/Panel/ArtifactTabModel.h"

#include "Core/Activity.h"
#include "Screens/Panel/ArtifactSources.h"
#include "Session/Workspace.h"

ArtifactTabModel::ArtifactTabModel(Workspace &app, RightArtifactKind kind)
    : ScreenModel(app),
      m_kind(std::move(kind)),
      m_libraryChanges(observe(app.libraryRevision, [this] { loadArtifact(); }))
{
    resolvedSource.setBinding([this]() -> std::optional<DesktopDocumentSource> {
        // Reading `m_fetched` in the binding makes a new fetch show by itself.
        const std::function<DesktopDocumentSource()> &word = m_fetched.value();
        return word ? std::optional(word()) : std::nullopt;
    });
    loadArtifact();
}

void ArtifactTabModel::loadArtifact()
{
    // With a document on screen, progress and errors stay hidden.
    m_load.start(resolvedSource.value() ? fetchSilently() : fetchVisibly());
}

Task<> ArtifactTabModel::fetch()
{
    m_fetched = co_await fetchArtifactSource(m_kind, &app);
}

Task<> ArtifactTabModel::fetchVisibly()
{
    const BusyScope busy(loading);
    co_await reportingTo(errorMessage, fetch());
}

Task<> ArtifactTabModel::fetchSilently()
{
    // A failed fetch never reaches the assignment, so `m_fetched` keeps its old value.
    co_await attempt(fetch());
}
