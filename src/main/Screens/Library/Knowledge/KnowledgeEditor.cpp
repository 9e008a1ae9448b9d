// The editor's own actions: a new document, save, delete, question cards, and the linked recording.

#include "Core/Activity.h"
#include "Domain/QuestionCard.h"
#include "Screens/Library/Knowledge/KnowledgeModel.h"
#include "Screens/Library/LibraryModel.h"
#include "Session/Workspace.h"

void KnowledgeModel::newDocument()
{
    // The title is never blank here, so canSave() allows a save before the user has typed
    // anything.
    draft.openNew(text("未命名文档", "Untitled Doc")(), QString());
    // A draft without an id is stored in the folder shown at the time of saving, so no earlier
    // document's folder may linger here.
    m_openParentID.reset();
    m_failedEdit.reset();
    category = u"general"_s;
    showAIBar = false;
}

void KnowledgeModel::close()
{
    player.stop();
    draft.close();
    showAIBar = false;
}

void KnowledgeModel::save()
{
    if (canSave())
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, store(), {.keepsEarlier = true}));
}

Task<> KnowledgeModel::store()
{
    // Busy lasts as long as this coroutine, and canSave() refuses while it is set, so a second
    // save cannot start alongside.
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    // Taken before the await: the user may open another document meanwhile, and the reply is
    // matched against this id below.
    const OptionalID id = draft.id;
    // An update keeps the document where it is, whichever folder the list shows; only a new one goes there.
    const KnowledgeInput sent{
        .title = draft.title,
        .content = draft.content,
        .category = category,
        .parentId = id ? m_openParentID : currentParentID(),
    };
    const KnowledgeDoc stored = co_await m_page.app.api.repository.saveKnowledge(sent, id);
    folder.store.insert(stored);
    // Nothing was typed since sending, so the stored copy is opened afresh, with its id, category
    // and folder.
    if (draft.holds(sent.title, sent.content)) {
        selectDoc(stored);
    } else if (draft.id.value() == id) {
        // Typed while the save was under way: the text stays, and the document is now the stored one.
        draft.id = stored.id;
        // With the id and folder taken over, the next save updates this document instead of
        // creating a second one.
        m_openParentID = stored.parentId;
    }
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("知识库文档已保存。", "Document saved.");
}

void KnowledgeModel::deleteOpenDocument()
{
    if (const OptionalID id = draft.id; id && !m_page.busy)
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, remove(*id), {.keepsEarlier = true}));
}

Task<> KnowledgeModel::remove(QString id)
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    co_await m_page.app.api.repository.deleteKnowledge(id);
    folder.store.remove(id);
    // The editor closes only if it still shows the deleted document; one opened during the request
    // stays.
    if (draft.id.value() == id) {
        draft.close();
        showAIBar = false;
    }
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("文档已删除。", "Document deleted.");
}

void KnowledgeModel::extractCards()
{
    // Guarded by its own flag, not by the page's busy one, which extract() leaves alone, so saving
    // stays possible during an extraction.
    if (const OptionalID id = draft.id; id && !extractingCards)
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, extract(*id), {.keepsEarlier = true}));
}

Task<> KnowledgeModel::extract(QString id)
{
    const BusyScope extracting(extractingCards);
    m_page.startAction();
    // Only the id is sent, so the cards come from the stored document and not from unsaved typing.
    const QList<QuestionCard> cards = co_await m_page.app.api.repository.extractCardsFromDocument(id);
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = cards.isEmpty()
        ? text("未从文档中识别到可转换的问答条目。", "No Q&A pairs were found in this document.")
        : text("已成功生成 %1 张提问卡，可在「资料库 → 问答卡」中背诵。",
              "Created %1 Q&A card(s) in Library → Q&A Cards.")
              .arg(cards.size());
}

void KnowledgeModel::sellStory()
{
    if (const OptionalID id = draft.id)
        m_page.app.openStoryDraftFromDocument(*id);
}

void KnowledgeModel::openRecording()
{
    // Empty for a new document, or for one that the listing lacks, and then nothing happens.
    if (const QString recording = linkedRecordingID(); !recording.isEmpty())
        m_page.app.openInterviewRecording(recording);
}

void KnowledgeModel::toggleLinkedAudio()
{
    if (const QString recording = linkedRecordingID(); !recording.isEmpty())
        player.toggle(recording, m_page.app.api.repository);
}
