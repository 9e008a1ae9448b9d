#pragma once

#include "Core/Phrase.h"

#include <QList>

// The places that the main window can show.

enum class WorkspaceSection { chat, live, jobs, resumes, interviews, library, prep, stories, tools, settings };

Phrase title(WorkspaceSection section);
/// The name of the section's icon.
QString iconly(WorkspaceSection section);

/// A heading of the sidebar.
enum class WorkspaceSectionGroup { workspace, interviewTools, discover };
inline constexpr WorkspaceSectionGroup allSectionGroups[] = {
    WorkspaceSectionGroup::workspace, WorkspaceSectionGroup::interviewTools, WorkspaceSectionGroup::discover};

Phrase title(WorkspaceSectionGroup group);
QList<WorkspaceSection> sectionsOf(WorkspaceSectionGroup group);

enum class LibraryTab { careerMemory, recordings, cards, documents };

Phrase title(LibraryTab tab);
/// The name of the tab's icon.
QString iconly(LibraryTab tab);

enum class LibraryDocsSubTab { knowledge, files, localContext };

Phrase title(LibraryDocsSubTab tab);

enum class LiveSubTab { live, script, web };
