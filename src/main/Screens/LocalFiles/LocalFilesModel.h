#pragma once

#include "Core/TaskSlot.h"
#include "Screens/LocalFiles/WorkMemorySetup.h"
#include "Screens/Shared/RecentMatches.h"
#include "Screens/Shared/ScreenModel.h"
#include "Services/DesktopAPI/OrganizeContext.h"
#include "Services/LocalContext/DesktopFileItem.h"

#include <QProperty>

class LocalContextManager;

/// Which files the list shows, by their upload state.
enum class FileFilter { all, pending, synced };
Phrase title(FileFilter filter);

/// The desktop files page: the folders that the user lets us read, the documents in them, and what is done with the
/// chosen ones. Folders, files and the choice belong to the manager and outlive the page; all else starts afresh.
class LocalFilesModel : public ScreenModel {
public:
    /// The most files that one organising run or import takes, and that the bulk buttons choose.
    static constexpr qsizetype batchLimit = 30;
    /// The most files that one chat is seeded with.
    static constexpr qsizetype chatLimit = 12;

    /// Scans the folders if none has been scanned yet.
    explicit LocalFilesModel(Workspace &app);

    LocalContextManager &manager;

    QProperty<QString> search;
    QProperty<FileFilter> filter{FileFilter::all};
    /// The file chosen for the preview; see `activeItem`.
    QProperty<std::optional<QString>> activeItemID;

    // The options of organising.
    QProperty<bool> updateCareerMemory{true};
    QProperty<bool> createResumeIfFound{true};
    QProperty<bool> alsoUploadOriginals{false};

    /// An organising run, import or hand-off to the chat is under way.
    QProperty<bool> organizing{false};
    QProperty<Phrase> progressMessage;
    QProperty<std::optional<OrganizeContextResult>> lastResult;

    // The two banners; empty for none.
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;

    // The work memory card.
    QProperty<bool> codexBusy{false};
    QProperty<bool> codexExpanded{false};
    QProperty<CodexConnectMode> codexMode{CodexConnectMode::mcp};
    QProperty<MCPClientTarget> mcpClient{MCPClientTarget::codex};
    /// The whole key, once known: it goes only into what is copied and its preview.
    QProperty<QString> codexApiKey;
    QProperty<QString> codexKeyPrefix;
    QProperty<bool> showCodexPreview{false};

    /// The files listed: the manager's, in its order, narrowed by `filter` and the trimmed `search`. Worked out once
    /// for each change of what it depends on, since every row asks.
    QProperty<QList<DesktopFileItem>> filteredItems;
    /// The listed file with `activeItemID`, else the first one listed.
    QProperty<std::optional<DesktopFileItem>> activeItem;
    qsizetype selectedVisibleCount() const;
    /// What the chosen files are called when they are sent.
    QString primarySourceName() const;

    /// Authorises the folders of dropped files and folders and chooses exactly the dropped files.
    void handleDroppedURLs(QStringList paths);
    // Each runs to its end, even if the page is left.
    void connectDesktop();
    void chooseFolders();
    void rescan();
    bool hasFolders() const;
    /// Rescans the folders, or connects the desktop while there are none.
    void scanOrConnect();

    // Each takes the first of the chosen files and runs to its end, even if the page is left.
    void runAIOrganize();
    void runDirectImport();
    void sendSelectedToChat();

    void copyMCPSetupCommand();
    void generateAndCopyCodexPrompt();
    void copyDistillationPrompt();
    QString renderedMCPConfig() const;
    QString renderedDirectPrompt() const;
    QString mcpEndpointURL() const;

    /// Clears both the page's error and the manager's.
    void dismissError();

private:
    Task<> dropped(QStringList paths);
    /// The first `limit` chosen files, and the start of a run on them; nothing while none is chosen or a run is on.
    QList<DesktopFileItem> startRun(qsizetype limit, const std::function<Phrase(qsizetype taken)> &starting);
    Task<> organize();
    Task<> directImport();
    Task<> handToChat();
    Task<> uploadOriginals(QList<DesktopFileItem> files);
    Task<> copyWithKey(std::function<QString()> render, Phrase notice);
    Task<QString> ensureCodexApiKey();
    /// The positions in `m_searchedItems` of the items that `shown` admits and whose texts hold the folded `query`.
    QList<qsizetype> matchingPositions(const QString &query, FileFilter shown);

    /// The manager's items, with what the search looks in for each; worked out again only when they change.
    struct SearchedItems {
        QList<DesktopFileItem> items;
        QStringList texts;
        bool operator==(const SearchedItems &) const = default;
    };
    QProperty<SearchedItems> m_searchedItems;
    /// The positions in `m_searchedItems` that recent searches listed, each with its filter.
    RecentMatches m_recentMatches;
    TaskGroup m_tasks;
};
