/*
 * Feeds a page of scanned local files and carries out what is done with the chosen ones. Bindings
 * lead from the manager's items to items with searchable texts, then to the narrowed list, then to
 * the active item. The organising run, the import and the hand-off to the chat share one course:
 * `startRun` takes the files, `organizing` is held, texts are extracted, and the outcome goes to
 * the banners or the chat. Organising and importing mark files as synced only after the service
 * has taken them. The copy actions that need a key fetch it first and render afterwards.
 */
#include "Screens/LocalFiles/LocalFilesModel.h"

#include "Core/Activity.h"
#include "Core/FileNames.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Domain/Knowledge.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Clipboard.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Services/LocalContext/OriginalUploads.h"
#include "Session/Account/WorkMemoryKey.h"
#include "Session/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

/// The name under which the card's key is made, as the service lists it among the user's keys.
const QString memoryKeyName = u"Codex MCP macOS"_s;

// Besides `all`, an item passes exactly one of the two other filters, since both ask `isPending()`
// and one negates it.
bool admits(FileFilter filter, const DesktopFileItem &item)
{
    switch (filter) {
    case FileFilter::all:
        return true;
    case FileFilter::pending:
        return item.isPending();
    case FileFilter::synced:
        return !item.isPending();
    }
    // Reaching this line is undefined behaviour, so a new filter needs its own case above.
    Q_UNREACHABLE();
}

/// What the search looks in, folded so that case does not count.
QString searchedText(const DesktopFileItem &item)
{
    // The spaces keep a query without blanks from matching across two fields: "cv.pdf" beside
    // "docs" is not found by "pdfdocs".
    return (item.filename + u' ' + item.relativePath + u' ' + item.folderName + u' ' + label(item.kind)())
        .toCaseFolded();
}

QList<DesktopFileItem> itemsWithIDs(const QList<DesktopFileItem> &items, const QStringList &ids)
{
    // The result keeps the order of `items`, not that of `ids`, and an id that matches no item is
    // passed over.
    const QSet<QString> wanted(ids.begin(), ids.end());
    QList<DesktopFileItem> found = items;
    found.removeIf([&](const DesktopFileItem &item) { return !wanted.contains(item.id); });
    return found;
}

/// A directly imported file: its text under its title, and where it came from.
KnowledgeInput importedDocument(const DesktopContextFilePayload &file)
{
    const QString title = fileStem(file.filename);
    // One `arg` call with three strings fills all the markers in a single pass. With chained
    // calls, a "%2" in the title or a "%3" in the path would itself be replaced.
    return {
        .title = title,
        .content = u"# %1\n\n> 来源文件：`%2`\n\n%3"_s.arg(title, file.relativePath, file.content),
        .category = u"imported"_s,
    };
}

/// Looks at the disk: the paths of the dropped things that are files.
QSet<QString> droppedFiles(const QStringList &paths)
{
    QSet<QString> files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Paths are made absolute and clean because `dropped` compares them with item ids. Folders
        // and missing paths add nothing, so dropping just a folder gives an empty set and leaves
        // the choice of files alone.
        if (info.exists() && !info.isDir())
            files.insert(QDir::cleanPath(info.absoluteFilePath()));
    }
    return files;
}

} // namespace

Phrase title(FileFilter filter)
{
    switch (filter) {
    case FileFilter::all:
        return text("全部", "All");
    case FileFilter::pending:
        return text("待入库", "Pending");
    case FileFilter::synced:
        return text("已入库", "Synced");
    }
    Q_UNREACHABLE();
}

// Each of the three bindings reads the one before it. What a binding reads becomes its dependency,
// so a change of items, search, filter or chosen id reaches `activeItem` without a call from
// anywhere.
LocalFilesModel::LocalFilesModel(Workspace &app) : ScreenModel(app), manager(*app.localContext)
{
    // The texts come with their items, so that the list never pairs an item with another's text while a change of
    // the manager's items reaches one binding before the other.
    m_searchedItems.setBinding([this] {
        (void)interfaceLanguage().value(); // The kinds' labels are searched in it.
        // Remembered positions point into the list that is about to be replaced. If they were
        // kept, a repeated search could list the wrong items or reach past the end.
        m_recentMatches.forget();
        SearchedItems searched{.items = manager.items.value()};
        searched.texts.reserve(searched.items.size());
        // Texts are appended in the order of the items, because `matchingPositions` uses one
        // position for both lists.
        for (const DesktopFileItem &item : std::as_const(searched.items))
            searched.texts.append(searchedText(item));
        return searched;
    });
    filteredItems.setBinding([this] {
        const SearchedItems &searched = m_searchedItems.value();
        // The query is folded like the texts, so a plain `contains` ignores case. A search that
        // trims to nothing counts as no search.
        const QString query = trimmed(search.value()).toCaseFolded();
        const FileFilter shown = filter;
        if (query.isEmpty() && shown == FileFilter::all)
            return searched.items;
        const QList<qsizetype> positions = matchingPositions(query, shown);
        // As many positions as items means that everything matched, so the shared list is returned
        // instead of being copied item by item.
        if (positions.size() == searched.items.size())
            return searched.items;
        QList<DesktopFileItem> listed;
        listed.reserve(positions.size());
        for (const qsizetype position : positions)
            listed.append(searched.items.at(position));
        return listed;
    });
    // Falling back to the first file does not clear `activeItemID`. With A, B and C listed and B
    // chosen, a search that leaves A and C shows A, and clearing the search brings B back.
    activeItem.setBinding([this]() -> std::optional<DesktopFileItem> {
        const QList<DesktopFileItem> &listed = filteredItems.value();
        if (const std::optional<QString> chosen = activeItemID.value()) {
            const auto found = std::ranges::find(listed, *chosen, &DesktopFileItem::id);
            if (found != listed.end())
                return *found;
        }
        if (listed.isEmpty())
            return std::nullopt;
        return listed.first();
    });

    // Without the check for items, each new page would scan again, since the manager's items
    // outlive it. A scan already under way is not doubled either.
    if (!manager.folders.value().isEmpty() && manager.items.value().isEmpty() && !manager.scanning.value())
        m_tasks.start(manager.scanAll(true));
}

// The filter is handed over with the query because the same words list different files under each
// filter. The lambda asks the filter first, so texts are searched only for items that it admits.
QList<qsizetype> LocalFilesModel::matchingPositions(const QString &query, FileFilter shown)
{
    const SearchedItems &searched = m_searchedItems.value();
    return m_recentMatches.find(query, static_cast<int>(shown), searched.items.size(), [&](qsizetype position) {
        return admits(shown, searched.items.at(position))
            && (query.isEmpty() || searched.texts.at(position).contains(query));
    });
}

// Counts where the choice and the narrowed list overlap: with five files chosen and two of them
// hidden by the search, it gives 3. The runs do not use this number; they start from
// `manager.selectedItems()`.
qsizetype LocalFilesModel::selectedVisibleCount() const
{
    const QSet<QString> &chosen = manager.selectedIDs.value();
    if (chosen.isEmpty())
        return 0;
    return std::ranges::count_if(
        filteredItems.value(), [&](const DesktopFileItem &item) { return chosen.contains(item.id); });
}

// A folder's own name is used only when it is the single one and not the desktop; no folder or
// several give the general name. The closing call turns the phrase into plain text, so a later
// change of language does not alter a name already sent.
QString LocalFilesModel::primarySourceName() const
{
    const QList<AuthorizedFolder> &folders = manager.folders.value();
    if (folders.size() != 1)
        return text("桌面与本地资料", "Desktop & Local Files")();
    return folders.first().isDesktop ? text("桌面资料", "Desktop Files")() : folders.first().name;
}

void LocalFilesModel::handleDroppedURLs(QStringList paths)
{
    if (!paths.isEmpty())
        m_tasks.start(dropped(std::move(paths)));
}

// The paths come by value so that the coroutine owns them across its suspensions. The disk is read
// on a worker, which keeps a slow drive from holding up the interface.
Task<> LocalFilesModel::dropped(QStringList paths)
{
    const QSet<QString> files = co_await onWorker([paths] { return droppedFiles(paths); });
    // This is awaited before the items are read, so that files from folders added just now can be
    // found among them.
    co_await manager.addFolderURLs(paths, false);
    if (files.isEmpty())
        co_return;

    QList<DesktopFileItem> found = manager.items.value();
    found.removeIf([&](const DesktopFileItem &item) { return !files.contains(item.id); });
    if (found.isEmpty())
        co_return;
    // The full count is passed instead of `batchLimit`, so a drop of 45 files is not held to 30
    // here. A later organising run or import still takes only the first 30.
    manager.selectAllVisible(found, found.size());
    activeItemID = found.first().id;
    infoMessage = text("已定位并选中拖入的 %1 份文件。", "Selected %1 dropped file(s).").arg(found.size());
}

void LocalFilesModel::connectDesktop()
{
    runToTheEnd(manager.addFolderURLs({DesktopFolderScanner::defaultDesktopURL()}, true));
}

void LocalFilesModel::chooseFolders()
{
    runToTheEnd(manager.pickAndAddFolders());
}

void LocalFilesModel::rescan()
{
    runToTheEnd(manager.scanAll(false));
}

bool LocalFilesModel::hasFolders() const
{
    return !manager.folders.value().isEmpty();
}

void LocalFilesModel::scanOrConnect()
{
    // The folders are counted again now: the button may have been drawn before the last one was removed.
    if (hasFolders())
        rescan();
    else
        connectDesktop();
}

void LocalFilesModel::runAIOrganize()
{
    runToTheEnd(organize());
}

void LocalFilesModel::runDirectImport()
{
    runToTheEnd(directImport());
}

void LocalFilesModel::sendSelectedToChat()
{
    runToTheEnd(handToChat());
}

// An empty result tells the caller to stop, and the old banners then stay as they were. This
// method only reads `organizing`: the caller must take it with a `BusyScope` before its first
// `co_await`, or a second click could start another run.
QList<DesktopFileItem> LocalFilesModel::startRun(
    qsizetype limit, const std::function<Phrase(qsizetype taken)> &starting)
{
    // `mid` stops at the end of the list: with a limit of 30, 45 chosen files give 30 and 7 give
    // 7.
    const QList<DesktopFileItem> taken = manager.selectedItems().mid(0, limit);
    if (taken.isEmpty() || organizing)
        return {};
    errorMessage = Phrase();
    infoMessage = Phrase();
    progressMessage = starting(taken.size());
    return taken;
}

Task<> LocalFilesModel::organize()
{
    const QList<DesktopFileItem> taken = startRun(batchLimit,
        [](qsizetype count) { return text("正在本地提取 %1 份文件内容…", "Extracting %1 local files…").arg(count); });
    if (taken.isEmpty())
        co_return;
    // Locals are destroyed in reverse order, so at each way out the progress text is cleared
    // before `organizing` is released.
    const BusyScope busy(organizing);
    const QScopeGuard quiet([this] { progressMessage = Phrase(); });
    const ContextPayloads extracted = co_await LocalContextManager::buildPayloads(taken, batchLimit);
    if (extracted.payloads.isEmpty()) {
        errorMessage = text("所选文件未能提取出有效文本，请确认不是纯图片扫描件或空文件。",
            "No readable text could be extracted from the selected files.");
        co_return;
    }
    // By id: two folders of the same name can hold files of the same relative path.
    const QList<DesktopFileItem> sent = itemsWithIDs(taken, extracted.payloadItemIDs);
    const OrganizeContextInput input{
        .sourceName = primarySourceName(),
        .files = extracted.payloads,
        .updateCareerMemory = updateCareerMemory,
        .createResumeIfFound = createResumeIfFound,
        .language = DesktopL10n::currentCode(),
    };

    // A failure leaves through the catch, so an empty value after the try means that the run ended
    // without a summary.
    std::optional<OrganizeContextResult> result;
    try {
        result = co_await readOrganizeOutcome(app.api.organizeDesktopContext(input),
            [this](const QString &progress) { progressMessage = verbatim(progress); });
    } catch (const std::exception &error) {
        errorMessage = phraseOf(error);
        co_return;
    }
    // Without a summary there is no folder title to record, so the files are not marked as synced.
    if (!result) {
        errorMessage = text("整理完成但未收到结果摘要，请刷新知识库查看。",
            "Organize finished without a summary payload. Refresh Knowledge Docs to inspect.");
        co_return;
    }
    // Only files whose text was sent are uploaded; those skipped during extraction are left out
    // here and in `markSynced`.
    if (alsoUploadOriginals) {
        progressMessage = text("正在同步原文件到「上传文件」…", "Uploading original files…");
        co_await uploadOriginals(sent);
    }
    lastResult = result;
    manager.markSynced(sent, result->folder.title);
    app.notifyLibraryChanged();
    const qsizetype skipped = extracted.skipped.size();
    // The note becomes the second argument of the message below, and an empty phrase adds nothing.
    // Three documents and two skipped files read "Organized 3 knowledge docs (2 unreadable files
    // skipped)."
    const Phrase skipNote = skipped > 0
        ? text("（跳过 %1 份无法提取文本的文件）", " (%1 unreadable files skipped)").arg(skipped)
        : Phrase();
    infoMessage = text("已整理生成 %1 篇知识库文档%2。", "Organized %1 knowledge docs%2.")
                      .arg(result->createdDocs.size(), skipNote);
}

Task<> LocalFilesModel::directImport()
{
    const QList<DesktopFileItem> taken = startRun(
        batchLimit, [](qsizetype count) { return text("正在直接导入 %1 份文档…", "Importing %1 files…").arg(count); });
    if (taken.isEmpty())
        co_return;
    const BusyScope busy(organizing);
    const QScopeGuard quiet([this] { progressMessage = Phrase(); });
    const ContextPayloads extracted = co_await LocalContextManager::buildPayloads(taken, batchLimit);
    if (extracted.payloads.isEmpty()) {
        errorMessage = text("所选文件未能提取出有效文本。", "No readable text found in selected files.");
        co_return;
    }
    QStringList importedIDs;
    // `payloads` and `payloadItemIDs` run in parallel, so one index gives a text and the file it
    // came from.
    for (qsizetype index = 0; index < extracted.payloads.size(); ++index) {
        // A failed save just leaves its id out and the loop goes on: one failure among ten files
        // still imports nine.
        if (co_await attempt(app.api.repository.saveKnowledge(importedDocument(extracted.payloads[index]), {})))
            importedIDs.append(extracted.payloadItemIDs[index]);
    }
    const QList<DesktopFileItem> imported = itemsWithIDs(taken, importedIDs);
    // It is an error only if no file was saved. After a partial success, the message counts the
    // saved ones.
    if (imported.isEmpty()) {
        errorMessage = text("导入失败，请检查网络连接后重试。", "Direct import failed. Please check your connection.");
        co_return;
    }
    if (alsoUploadOriginals)
        co_await uploadOriginals(imported);
    manager.markSynced(imported, text("直接导入", "Direct Import")());
    app.notifyLibraryChanged();
    infoMessage = text("已直接导入 %1 篇知识库文档。", "Imported %1 documents directly.").arg(imported.size());
}

Task<> LocalFilesModel::handToChat()
{
    const QList<DesktopFileItem> taken = startRun(chatLimit,
        [](qsizetype) { return text("正在准备桌面上下文发送到 AI 对话…", "Preparing desktop context for AI Chat…"); });
    if (taken.isEmpty())
        co_return;
    const BusyScope busy(organizing);
    const QScopeGuard quiet([this] { progressMessage = Phrase(); });
    const ContextPayloads extracted = co_await LocalContextManager::buildPayloads(taken, chatLimit);
    if (extracted.payloads.isEmpty()) {
        errorMessage = text("所选文件未能提取出有效文本。", "No readable text found in selected files.");
        co_return;
    }
    // The count is that of the extracted texts: twelve files taken with two unreadable ask about
    // 10. The prompt is turned into plain text in the current language.
    const QString prompt = text(
        "请帮我阅读并分析我刚从桌面挂载的 %1 份本地资料，提炼核心项目亮点并建议如何整理进我的求职资料库。",
        "Please review these %1 local files from my desktop, highlight key strengths, and help organize them into my "
        "career library.")
                               .arg(extracted.payloads.size())();
    app.openChatWithDesktopContext(primarySourceName(), extracted.payloads, prompt);
}

Task<> LocalFilesModel::uploadOriginals(QList<DesktopFileItem> files)
{
    QStringList paths;
    // An item's id is also its path on disk, which is what the upload reads.
    for (const DesktopFileItem &file : files)
        paths.append(file.id);
    co_await uploadOriginalFiles(app.api.repository, paths, user->userID);
}

QString LocalFilesModel::mcpEndpointURL() const
{
    return WorkMemoryAddresses::configured().endpoint();
}

QString LocalFilesModel::renderedMCPConfig() const
{
    // The leading `::` picks the free function; without it the name would find this method. The
    // key is used as it stands, so the text holds an empty one until `ensureCodexApiKey` has run.
    return ::renderedMCPConfig(mcpClient, WorkMemoryAddresses::configured(), codexApiKey);
}

QString LocalFilesModel::renderedDirectPrompt() const
{
    return ::renderedDirectPrompt(WorkMemoryAddresses::configured(), codexApiKey);
}

void LocalFilesModel::copyMCPSetupCommand()
{
    const Phrase notice =
        text("已复制 %1 标准 MCP 接入配置，粘贴执行后即可直接写入双层工作记忆。", "Copied standard MCP setup for %1.")
            .arg(title(mcpClient.value()));
    runToTheEnd(copyWithKey([this] { return renderedMCPConfig(); }, notice));
}

void LocalFilesModel::generateAndCopyCodexPrompt()
{
    runToTheEnd(copyWithKey([this] { return renderedDirectPrompt(); },
        text("已复制完整直连 Prompt，直接粘贴给 Codex 即可开始工作。",
            "Copied full direct Codex Work Memory prompt to clipboard.")));
}

void LocalFilesModel::copyDistillationPrompt()
{
    copyToClipboard(distillationPrompt());
    infoMessage = text("已复制 MCP 整理 Prompt，粘贴发给 Codex / Claude Code 即可开始写入。",
        "Copied MCP distillation prompt to clipboard.");
}

// Takes a function instead of finished text because the key may still have to be fetched, and the
// text must be rendered after that. If fetching fails, the clipboard and the preview stay as they
// were. A second call while one is busy does nothing.
Task<> LocalFilesModel::copyWithKey(std::function<QString()> render, Phrase notice)
{
    if (codexBusy)
        co_return;
    const BusyScope busy(codexBusy);
    errorMessage = Phrase();
    try {
        co_await ensureCodexApiKey();
    } catch (const std::exception &error) {
        errorMessage = phraseOf(error);
        co_return;
    }
    copyToClipboard(render());
    showCodexPreview = true;
    infoMessage = notice;
}

// A known key is returned at once. A failed request throws before anything is stored, so the next
// copy asks again.
Task<QString> LocalFilesModel::ensureCodexApiKey()
{
    if (!codexApiKey.value().isEmpty())
        co_return codexApiKey.value();
    const WorkMemoryKey key = co_await workMemoryKey(user, &app.api, memoryKeyName);
    // The key is stored as well as returned, because the render methods read it from the property.
    codexApiKey = key.apiKey;
    codexKeyPrefix = key.shownPrefix;
    co_return key.apiKey;
}

void LocalFilesModel::dismissError()
{
    errorMessage = Phrase();
    manager.errorMessage = Phrase();
}
