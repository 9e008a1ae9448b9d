#include "Screens/Panel/TabEditAction.h"

#include "Session/Workspace.h"

std::optional<TabEditAction> activeTabEditAction(Workspace &app)
{
    const RightArtifactKind kind = app.activeRightTab().value_or(RightArtifactTab{}).kind;
    switch (kind.type) {
    case RightArtifactKind::Type::resume:
        return TabEditAction{text("在简历页中编辑", "Edit in Resumes"), [&app, kind] { app.openResumes(kind.id); }};
    case RightArtifactKind::Type::knowledgeDoc:
        return TabEditAction{text("在资料库中编辑文档", "Edit Document in Library"),
            [&app, kind] { app.openKnowledgeDocument(kind.id); }};
    case RightArtifactKind::Type::careerMemory:
        return TabEditAction{text("在资料库中编辑工作回忆录", "Edit Career Memory in Library"),
            [&app] { app.goToLibrary(LibraryTab::careerMemory); }};
    case RightArtifactKind::Type::document:
    case RightArtifactKind::Type::uploadedFile:
    case RightArtifactKind::Type::newTab:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}
