/*
 * Keeps an editable draft beside the last stored copy of a versioned document and exchanges both
 * with the service. The public actions do nothing while the page is busy; otherwise they start a
 * coroutine on the page, which holds the busy flag across its awaits and then writes the outcome
 * into the observable properties. A save names the version of the stored copy, so replacing that
 * copy also changes which version the next save claims to start from.
 */
#include "Screens/Library/CareerMemory/CareerMemoryModel.h"

#include "Core/Activity.h"
#include "Domain/AppError.h"
#include "Networking/APIClient.h"
#include "Platform/Clipboard.h"
#include "Screens/Library/LibraryModel.h"
#include "Services/DesktopAPI/CodexMemoryPrompt.h"
#include "Session/Account/WorkMemoryKey.h"
#include "Session/Workspace.h"

// An empty draft counts as unedited whatever is stored, which lets the first reply fill it. A
// draft "abc" over a stored "ab" is edited; typed back to "ab" it no longer is.
bool CareerMemoryModel::isEdited() const
{
    const QString text = draft;
    return !text.isEmpty() && text != memory.value().markdown;
}

Task<std::optional<Phrase>> CareerMemoryModel::load()
{
    try {
        apply(co_await m_page.app.api.careerMemory());
        co_return std::nullopt;
    } catch (const std::exception &failure) {
        co_return phraseOf(failure);
    }
}

void CareerMemoryModel::apply(const CareerMemoryData &reply)
{
    // Decided now, not when the request left: the user may have typed while it was under way.
    if (isEdited())
        return;
    memory = reply;
    draft = reply.markdown;
}

void CareerMemoryModel::reload()
{
    if (!m_page.busy)
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, reloadLatest(), {.keepsEarlier = true}));
}

void CareerMemoryModel::save()
{
    if (!m_page.busy)
        m_page.runToTheEnd(store());
}

void CareerMemoryModel::copyCodexPrompt()
{
    if (!m_page.busy)
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, copyPrompt(), {.keepsEarlier = true}));
}

Task<> CareerMemoryModel::reloadLatest()
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    // Awaited before any state changes, so a failed request leaves the memory, the draft and the
    // conflict as they were.
    const CareerMemoryData reply = co_await m_page.app.api.careerMemory();
    // Assigned directly, not through apply(), which would ignore the reply while the draft has
    // edits. A reload that the user asks for replaces them, and so leads out of a conflict.
    memory = reply;
    draft = reply.markdown;
    conflict = false;
    m_page.infoMessage = text("已重新加载最新版本 (v%1)。", "Reloaded latest version (v%1).").arg(reply.version);
}

Task<> CareerMemoryModel::store()
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    conflict = false;
    const QString sent = draft;
    try {
        const CareerMemoryData reply = co_await m_page.app.api.saveCareerMemory(sent, memory.value().version);
        // The new version is taken even if typing went on. If "A" was sent and the reply says
        // version 5 while the draft has become "AB", the next save sends "AB" and names 5.
        memory = reply;
        // What was typed while the save was under way stays, and is saved next time.
        if (draft.value() == sent)
            draft = reply.markdown;
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("工作回忆录已保存 (v%1)。", "Career memory saved (v%1).").arg(reply.version);
    } catch (const AppError &failure) {
        // The memory keeps its old version here, so a repeated save names that version again until
        // a newer reply replaces it.
        if (failure.kind() == AppError::Kind::server && failure.status() == 409) {
            conflict = true;
            m_page.errorMessage = text("工作回忆录在云端已有更新版本，请先重新加载最新版本后再合并保存。",
                "Career Memory has a newer version on the server (409 conflict). Reload the latest version before "
                "saving.");
        } else {
            m_page.errorMessage = failure.phrase();
        }
    } catch (const std::exception &failure) {
        m_page.errorMessage = phraseOf(failure);
    }
}

Task<> CareerMemoryModel::copyPrompt()
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    Workspace &app = m_page.app;
    const WorkMemoryKey key = co_await workMemoryKey(m_page.user, &app.api, u"Codex macOS"_s);
    // Reached only once the key has come: if that request throws, the clipboard keeps what it had.
    copyToClipboard(codexMemoryPrompt(app.api.client->baseURL().toString(), key.apiKey));
    m_page.infoMessage = text("已复制 Codex Prompt（密钥 %1****），直接粘贴给 Codex 即可开始整理！",
        "Copied Codex prompt with your key (%1****). Paste into Codex to begin.")
                             .arg(key.shownPrefix);
}
