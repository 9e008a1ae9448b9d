// Knowledge documents made from files on the user's disk. Their text is read here; the service gets documents.

#include "Core/Activity.h"
#include "Platform/FileDialogs.h"
#include "Screens/Library/Knowledge/KnowledgeModel.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Shared/DropImport.h"
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/LocalContext/DesktopDropHelper.h"
#include "Session/Workspace.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Handed to importDrop() as the limit for one drop.
constexpr qsizetype mostDroppedFiles = 30;
// Applied by cutting the chosen list, as the dialog's own options set no limit.
constexpr qsizetype mostMarkdownFiles = 20;

// cleanPath() drops a trailing slash: "/a/notes/" gives "notes", where QFileInfo alone would give
// an empty name.
QString nameOf(const QString &path)
{
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

/// The name without its last extension: "a.b.md" is "a.b".
QString titleOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

void KnowledgeModel::importDropped(QStringList paths)
{
    if (!paths.isEmpty())
        m_page.runToTheEnd(importFiles(std::move(paths)));
}

// The drop is handled by importDrop(), which gets makeFolder and importOne as callbacks. They
// share `parent`, `first` and `refusal` by reference; these live in this coroutine's frame, which
// stays alive while importDrop() is awaited.
Task<> KnowledgeModel::importFiles(QStringList paths)
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    const DropImport drop{
        .mostFiles = mostDroppedFiles,
        .files = [](const DesktopDropHelper::ExpandedDrop &expanded) { return expanded.documents; },
        .preparing = text("正在读取拖入的文档…", "Reading dropped documents…"),
        .step = text("正在导入知识库 (%1/%2)：%3", "Importing (%1/%2): %3"),
        .refusal = text("未找到可提取正文的文件（支持 Markdown、PDF、Word、TXT、JSON、CSV 等）。",
            "No readable document files found."),
    };
    const QuorvantaRepository &repository = m_page.app.api.repository;
    // Starts as the folder shown and is moved to the new folder document by makeFolder, so that
    // importOne stores the files under it.
    OptionalID parent = currentParentID();
    const auto makeFolder = [this, &repository, &parent](DesktopDropHelper::ExpandedDrop expanded) -> Task<> {
        // With no folder, or with two or more, no folder document is made and the files go
        // straight into the folder shown.
        if (expanded.folders.size() != 1)
            co_return;
        // The one folder becomes a document of its own, over everything that was dropped.
        const QString folderName = nameOf(expanded.folders.first());
        // A folder "notes" holding 3 documents becomes a document titled "notes", with the heading
        // "# notes" and a line giving the count 3.
        const KnowledgeInput folder{
            .title = folderName,
            .content = u"# "_s + folderName + u"\n\n> 从本地文件夹拖入导入（"_s
                + QString::number(expanded.documents.size()) + u" 份文件）"_s,
            .category = u"folder"_s,
            .parentId = parent,
        };
        // Should it fail, the files go where the folder would have been.
        if (const std::optional<KnowledgeDoc> created = co_await attempt(repository.saveKnowledge(folder, {}))) {
            // The user may have moved on during the request. The check must come before `parent`
            // changes, as it compares with the folder that the new document was put in.
            if (currentParentID() == parent)
                this->folder.store.insert(*created);
            parent = created->id;
        }
    };

    std::optional<KnowledgeDoc> first;
    // Used only if no file at all could be imported.
    std::optional<Phrase> refusal;
    const auto importOne = [this, &repository, &parent, &first, &refusal](QString path) -> Task<bool> {
        // A file that cannot be read or stored is left out; the count says so.
        const std::optional<QString> extracted =
            co_await readingDropped(DesktopTextExtractor::extractText(path, contextTextLimit), refusal);
        // Blank text counts as a failure too, so no document is made of a heading alone.
        if (!extracted || trimmed(*extracted).isEmpty())
            co_return false;
        const QString title = titleOf(path);
        // "a.b.md" gives the title "a.b", the heading "# a.b", a source line naming "a.b.md", and
        // then the text.
        const KnowledgeInput input{
            .title = title,
            .content = u"# "_s + title + u"\n\n> 来源文件：`"_s + nameOf(path) + u"`\n\n"_s + *extracted,
            .category = u"imported"_s,
            .parentId = parent,
        };
        const std::optional<KnowledgeDoc> created = co_await attempt(repository.saveKnowledge(input, {}));
        if (!created)
            co_return false;
        // Files under a newly made folder are not listed here unless the user has opened that
        // folder meanwhile.
        if (currentParentID() == parent)
            folder.store.insert(*created);
        if (!first)
            first = created;
        co_return true;
    };

    // No value means that the import did not take place, which differs from 0, where files were
    // tried and none succeeded.
    const std::optional<qsizetype> imported = co_await importDrop(
        std::move(paths), drop, m_page.dropProgressMessage, m_page.errorMessage, importOne, makeFolder);
    if (!imported)
        co_return;
    if (*imported == 0) {
        m_page.errorMessage = refusal.value_or(
            text("未能从拖入的文件中提取出有效正文。", "Could not extract readable text from dropped files."));
        co_return;
    }
    // Loose files open the first one stored. After a folder drop `parent` is the new folder, so
    // the editor is left alone unless the user has gone into it.
    if (first && currentParentID() == parent)
        selectDoc(*first);
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage =
        text("已拖入并导入 %1 篇知识库文档。", "Imported %1 document(s) into Knowledge Base.").arg(*imported);
}

void KnowledgeModel::importMarkdown()
{
    if (!m_page.busy)
        m_page.runToTheEnd(chooseMarkdown());
}

Task<> KnowledgeModel::chooseMarkdown()
{
    QStringList chosen = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("导入 Markdown（最多 20 个）", "Import Markdown")(),
        .extensions = {u"md"_s, u"markdown"_s, u"txt"_s},
        .allowsSeveral = true,
    });
    // Nothing chosen: return before the page is marked busy.
    if (chosen.isEmpty())
        co_return;
    // Of 25 chosen files the first 20 are imported. The folder is read after the dialog has
    // closed, and stays fixed for the whole batch.
    co_await importBatch(chosen.mid(0, mostMarkdownFiles), currentParentID());
}

// Files are read and stored one after another, and a failure only skips its own file. Unlike a
// drop, the text is stored as it is, without an added heading or source line.
Task<> KnowledgeModel::importBatch(QStringList paths, OptionalID parentID)
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    qsizetype imported = 0, failed = 0;
    Phrase lastError;
    const QuorvantaRepository &repository = m_page.app.api.repository;
    for (const QString &path : paths) {
        QString extracted;
        try {
            extracted = co_await DesktopTextExtractor::extractText(path, contextTextLimit);
        } catch (const std::exception &failure) {
            ++failed;
            lastError = phraseOf(failure);
            continue;
        }
        // Counted as failed but leaves `lastError` alone: if all files are blank, the general
        // message below is shown.
        if (trimmed(extracted).isEmpty()) {
            ++failed;
            continue;
        }
        try {
            const KnowledgeDoc created = co_await repository.saveKnowledge(
                {.title = titleOf(path), .content = extracted, .category = u"imported"_s, .parentId = parentID}, {});
            ++imported;
            if (currentParentID() == parentID)
                folder.store.insert(created);
        } catch (const std::exception &failure) {
            ++failed;
            lastError = phraseOf(failure);
        }
    }

    // An error only if nothing was stored, and then the last failure speaks for all. With 5 files
    // of which 2 fail, the user reads "Imported 3 document(s), 2 failed."
    if (imported == 0) {
        m_page.errorMessage = !lastError.isEmpty() ? lastError
                                                   : text("未能导入任何文档，请确认文件非空且编码正确。",
                                                         "Failed to import documents. Ensure files are non-empty.");
        co_return;
    }
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = failed == 0
        ? text("已批量导入 %1 篇知识库文档。", "Imported %1 markdown document(s).").arg(imported)
        : text("已导入 %1 篇文档，%2 篇失败。", "Imported %1 document(s), %2 failed.").arg(imported, failed);
}
