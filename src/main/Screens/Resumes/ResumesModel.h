#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/Resume.h"
#include "Screens/Shared/DocumentCanvas.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// The Resumes page: the user's Markdown resumes, the one in the editor, and their import and export.
class ResumesModel : public ScreenModel {
public:
    /// Imported text is cut at this many characters.
    static constexpr qsizetype importedCharacters = 45'000;
    /// A drop takes no more files than this.
    static constexpr qsizetype droppedFiles = 10;

    explicit ResumesModel(Workspace &app);

    QProperty<QString> search;
    /// The resume in the editor; its id is none for a draft.
    MarkdownDraft draft;
    QProperty<bool> isDropTargeted{false};
    QProperty<bool> confirmDelete{false};

    /// A save, a delete or an import is under way.
    QProperty<bool> busy{false};
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;
    QProperty<Phrase> dropProgressMessage;

    /// The resumes whose title holds the search, ignoring case.
    QList<Resume> filteredResumes() const;
    bool canSave() const;
    /// "Updated 2025-03-14 · 1200 chars", or the draft's own form.
    QString statusLine() const;
    /// The name that an export suggests: the title, or "resume", as a Markdown file.
    QString exportName() const;

    void reload();
    void openResume(const Resume &resume);
    void createBlankResume();
    void save();
    void deletePending();
    void exportMarkdown();
    void useInInterview();
    void importFile();
    void importDropped(QStringList paths);

private:
    Task<ListPage<Resume>> listResumes() const;
    /// Once the list has come, closes a resume that it no longer holds.
    Task<> closeUnlisted();
    Task<> applyTarget();
    Task<> saving(ContentInput input, std::optional<QString> id, std::optional<QString> ownerID);
    Task<> deleting(QString id);
    Task<> exporting(QString text, QString name);
    Task<> importPicked(QString ownerID);
    Task<> importBatch(QStringList paths, QString ownerID);
    /// The file's text, or none: a blank text counts as none, from here or from the service. Fails for a file that the
    /// reader refuses with a reason, such as a password.
    Task<std::optional<QString>> textOf(QString path, QString ownerID);
    Task<Resume> saveImported(QString path, QString text, QString ownerID);

public:
    /// A save or a delete made during a reload outranks its reply. Its failure is the list's `error`.
    PagedList<Resume> resumes{[this](std::monostate, qint64) { return listResumes(); }};

private:
    Subscription m_libraryChanges;
    Subscription m_requests;
    TaskSlot m_firstList;
    TaskSlot m_afterReload;
    TaskSlot m_target;
};
