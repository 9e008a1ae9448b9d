#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Screens/Shared/ScreenModel.h"
#include "Session/Navigation/RightArtifactTab.h"

/// The document of the active tab, fetched when the tab is shown and again whenever the library changes.
class ArtifactTabModel final : public ScreenModel {
public:
    ArtifactTabModel(Workspace &app, RightArtifactKind kind);

    /// Worded in the interface language, which it follows.
    QProperty<std::optional<DesktopDocumentSource>> resolvedSource;
    /// Both concern only a load with nothing on screen yet.
    QProperty<bool> loading{false};
    QProperty<Phrase> errorMessage;

    /// Supersedes the load under way. Behind a document it is silent: if it fails, the document stays.
    void loadArtifact();
    bool isFetching() const { return m_load.isRunning(); }

private:
    Task<> fetch();
    Task<> fetchVisibly();
    Task<> fetchSilently();

    const RightArtifactKind m_kind;
    QProperty<std::function<DesktopDocumentSource()>> m_fetched;
    const Subscription m_libraryChanges;
    TaskSlot m_load;
};
