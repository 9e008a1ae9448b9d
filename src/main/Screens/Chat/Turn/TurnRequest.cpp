/*
 * Assembles the request for one chat turn from what the user typed and attached and from the
 * current chat state. TurnRequest::of fills in the message, the selections and the model first;
 * the helpers then add attachments, the linked document and the workspace folders to the same
 * body. That order matters for the resume, because the linked one only fills a gap. The request
 * also keeps the linked tab and the full folder list beside the body.
 */
#include "Screens/Chat/Turn/TurnRequest.h"

#include "Core/TextRules.h"
#include "Services/DesktopAPI/WorkspaceTool.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

namespace {

// Applied to each file separately, so two files of 40,000 characters are sent as 30,000 each.
constexpr qsizetype charactersPerFile = 30'000;
constexpr qsizetype rootsPerTurn = 10;

void addAttachments(ChatTurn &body, const TurnContent &content)
{
    for (const PendingChatImage &image : content.attached.images)
        body.images.append(image.attachment);
    if (content.attached.resume)
        body.resumeAttachmentId = content.attached.resume->id;

    QList<DesktopChatContextSnippet> files;
    // mid() copes with a shorter list, so no size check is needed; files past the limit are left
    // out.
    for (const DesktopContextFilePayload &file : content.attached.files.mid(0, filesPerTurn)) {
        files.append(
            {file.relativePath, file.filename, file.fileType, firstCharacters(file.content, charactersPerFile)});
    }
    // Without files the context stays unset, and no source name is sent for an empty list.
    if (!files.isEmpty())
        body.desktopContext = {content.sourceName, files};
}

/// The service reads these two kinds by itself.
void addLinkedDocument(ChatTurn &body, const RightArtifactKind &linked)
{
    if (linked.type == RightArtifactKind::Type::resume) {
        body.documentContext = {u"resume"_s, linked.id};
        // A resume the user has selected wins over the linked one, while documentContext still
        // points to the linked one.
        body.resumeId = body.resumeId.value_or(linked.id);
    } else if (linked.type == RightArtifactKind::Type::knowledgeDoc) {
        body.documentContext = {u"knowledge"_s, linked.id};
    }
}

void addWorkspaceRoots(ChatTurn &body, const QList<AuthorizedFolder> &folders)
{
    // Leaving early also means that no run id is created: the body has clientRunId only together
    // with workspace roots.
    if (folders.isEmpty())
        return;
    QList<WorkspaceRootDescriptorInput> roots;
    for (const AuthorizedFolder &folder : folders.mid(0, rootsPerTurn))
        roots.append({folder.id, folder.name, folder.fileCount, folder.isDesktop ? u"desktop"_s : u"folder"_s});
    body.workspaceRoots = roots;
    body.clientRunId = newClientRunId();
}

} // namespace

QString TurnContent::message() const
{
    // Typed text wins. Otherwise a prompt is made up from the attachments, with files before
    // images.
    if (!isBlank(typed))
        return trimmed(typed);
    if (!attached.files.isEmpty()) {
        // The number is capped just as addAttachments caps the list, so the prompt does not
        // promise more files than are sent.
        return text(
            "请帮我阅读并整理我附加的 %1 份本地文件。", "Please read and organize the %1 local files I attached.")
            .arg(std::min(attached.files.size(), filesPerTurn))();
    }
    if (!attached.images.isEmpty())
        return text("请帮我阅读这些图片并提取关键信息。", "Please read these images and extract the key details.")();
    // Reached with no text, files or images, so the caller must see to it that a resume is
    // attached.
    return text("请帮我阅读这份简历并给出优化建议。", "Please read the resume I attached and suggest improvements.")();
}

TurnRequest TurnRequest::of(const TurnContent &content, const ChatState &chat)
{
    // The model id is sent as chosen, even if the catalogue lacks it. The effort is left out for
    // the automatic choice, and also when currentEffort() is empty, which stands for the model's
    // default.
    TurnRequest request{
        .body =
            {
                .message = content.message(),
                .resumeId = unlessEmpty(chat.context.selectedResumeID),
                .jobId = unlessEmpty(chat.context.selectedJobID),
                .skill = unlessEmpty(chat.context.selectedSkillID),
                .modelId = chat.models.selectedModelID.value(),
                .reasoningEffort = chat.models.isAuto() ? std::nullopt : unlessEmpty(chat.models.currentEffort()),
            },
        .linkedTab = chat.context.activeLinkedRightTab(),
        .folders = chat.app.localContext->folders,
    };
    addAttachments(request.body, content);
    if (request.linkedTab)
        addLinkedDocument(request.body, request.linkedTab->kind);
    // The body describes at most the first ten folders, whereas request.folders still holds all of
    // them.
    addWorkspaceRoots(request.body, request.folders);
    return request;
}
