#include "Session/Navigation/Sections.h"

#include "Localisation/DesktopL10n.h"

Phrase title(WorkspaceSection section)
{
    using enum WorkspaceSection;
    switch (section) {
    case chat:
        return text("新聊天", "New Chat");
    case live:
        return text("面试实时提词", "Interview Prompt");
    case jobs:
        return text("目标岗位", "Target Jobs");
    case resumes:
        return DesktopL10n::text("library.resumes", text("简历", "Resumes"));
    case interviews:
        return text("模拟面试", "Mock Interview");
    case library:
        return DesktopL10n::text("tabs.library", text("资料库", "Library"));
    case prep:
        return text("题库与卡片", "Prep & Cards");
    case stories:
        return text("发现广场", "Discover");
    case tools:
        return text("求职工具", "Career Tools");
    case settings:
        return DesktopL10n::text("profile.settings", text("设置", "Settings"));
    }
    Q_UNREACHABLE();
}

QString iconly(WorkspaceSection section)
{
    using enum WorkspaceSection;
    switch (section) {
    case chat:
        return u"edit"_s;
    case live:
        return u"waveform"_s;
    case jobs:
        return u"work"_s;
    case resumes:
        return u"document"_s;
    case interviews:
        return u"voiceAlt"_s;
    case library:
        return u"folder"_s;
    case prep:
        return u"bookmark"_s;
    case stories:
        return u"discovery"_s;
    case tools:
        return u"activity"_s;
    case settings:
        return u"setting"_s;
    }
    Q_UNREACHABLE();
}

Phrase title(WorkspaceSectionGroup group)
{
    switch (group) {
    case WorkspaceSectionGroup::workspace:
        return text("工作台", "Workspace");
    case WorkspaceSectionGroup::interviewTools:
        return text("面试工具", "Interview Tools");
    case WorkspaceSectionGroup::discover:
        return text("发现", "Discover");
    }
    Q_UNREACHABLE();
}

QList<WorkspaceSection> sectionsOf(WorkspaceSectionGroup group)
{
    using enum WorkspaceSection;
    switch (group) {
    case WorkspaceSectionGroup::workspace:
        return {chat, jobs, resumes, library};
    case WorkspaceSectionGroup::interviewTools:
        return {live, interviews};
    case WorkspaceSectionGroup::discover:
        return {stories};
    }
    Q_UNREACHABLE();
}

Phrase title(LibraryTab tab)
{
    switch (tab) {
    case LibraryTab::careerMemory:
        return text("工作回忆录", "Career Memory");
    case LibraryTab::recordings:
        return text("录音", "Recordings");
    case LibraryTab::cards:
        return DesktopL10n::text("library.cards", text("问答卡", "Q&A Cards"));
    case LibraryTab::documents:
        return DesktopL10n::text("profile.documents", text("文档", "Docs"));
    }
    Q_UNREACHABLE();
}

QString iconly(LibraryTab tab)
{
    switch (tab) {
    case LibraryTab::careerMemory:
        return u"paper"_s;
    case LibraryTab::recordings:
        return u"voiceAlt"_s;
    case LibraryTab::cards:
        return u"bookmark"_s;
    case LibraryTab::documents:
        return u"folder"_s;
    }
    Q_UNREACHABLE();
}

Phrase title(LibraryDocsSubTab tab)
{
    switch (tab) {
    case LibraryDocsSubTab::knowledge:
        return text("知识库文档", "Knowledge Docs");
    case LibraryDocsSubTab::files:
        return text("上传文件", "Uploaded Files");
    case LibraryDocsSubTab::localContext:
        return text("桌面资料", "Desktop Files");
    }
    Q_UNREACHABLE();
}
