#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/Knowledge.h"
#include "Domain/Resume.h"
#include "Screens/Panel/ArtifactQuickItem.h"
#include "Screens/Panel/LauncherTile.h"
#include "Screens/Shared/ScreenModel.h"

/// What a blank tab offers: an index of the user's material, kept in step with the library, and the ways to open it.
class LauncherModel final : public ScreenModel {
public:
    explicit LauncherModel(Workspace &app);

    QProperty<QString> searchQuery;
    QProperty<bool> loadingIndex{false};
    /// Why the index could not be loaded the last time; what came before stays listed.
    QProperty<Phrase> indexError;

    /// The query is more than white space.
    bool isSearching() const;
    /// The first few items that match the query; without one, the first few of all.
    QList<ArtifactQuickItem> listedItems() const;

    void open(const ArtifactQuickItem &item);
    void pickLocalFile();
    /// Opens the first artifact of the tile's kind or, if there is none, goes to the screen on which to make one.
    void triggerLauncherTile(LauncherTile tile);
    /// Loads the index again after a failure.
    void retryIndex();

private:
    /// Until the resumes are known, those offered for the live interview stand in for them.
    QList<ArtifactQuickItem> resumeItems() const;
    /// The knowledge documents, then the uploaded files.
    QList<ArtifactQuickItem> libraryItems() const;
    QList<ArtifactQuickItem> allQuickItems() const;

    Task<> loadArtifactIndex();
    Task<QList<Resume>> fetchResumes() const;
    Task<QList<KnowledgeDoc>> fetchKnowledge() const;
    Task<QList<UploadedDocument>> fetchFiles() const;
    Task<> openChosenFiles();

    // Loaded together: a list that fails keeps what it listed, and a reload that a newer one supersedes shows nothing.
    PagedList<Resume> m_resumes{[this](std::monostate, qint64) { return unpaged(fetchResumes()); }};
    PagedList<KnowledgeDoc> m_knowledgeDocs{[this](std::monostate, qint64) { return unpaged(fetchKnowledge()); }};
    PagedList<UploadedDocument> m_uploadedFiles{[this](std::monostate, qint64) { return unpaged(fetchFiles()); }};
    const Subscription m_libraryChanges;
    TaskSlot m_indexLoad;
    TaskSlot m_fileChoice;
};
