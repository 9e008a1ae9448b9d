/*
 * Drives the resumes page: it lists the resumes, edits one of them in `draft`, and saves, deletes,
 * imports and exports. Public calls check their preconditions and start a task. The save and
 * delete tasks call the repository, then update `resumes.store`, then the editor, and last
 * announce the change through `app.notifyLibraryChanged()`. A picked or dropped file goes through
 * `textOf` for its text and `saveImported` for its resume before it is opened. The tasks share
 * `busy` and the message properties, and a change of `app.libraryRevision` reloads the list.
 */
#include "Screens/Resumes/ResumesModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/FileNames.h"
#include "Core/TaskAdapters.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Data/QuorvantaRepository.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Screens/Shared/DropImport.h"
#include "Screens/Shared/Handoffs.h"
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/Documents/RefusedFile.h"
#include "Services/LocalContext/DesktopDropHelper.h"
#include "Session/DesktopFilePicker.h"
#include "Session/Workspace.h"

#include <QFileInfo>

namespace {

const Phrase unreadableFile =
    text("无法从该文件中提取有效文本内容。", "Could not extract readable text from the selected file.");

/// The file's name without its last extension.
QString titleOf(const QString &path)
{
    // Just the last extension goes: "cv.final.pdf" gives "cv.final". A name without a dot gives -1
    // and one such as ".txt" gives 0, and both are kept whole, so that the title does not come out
    // empty.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.first(dot) : name;
}

QString blankTemplate(const QString &name)
{
    return u"# "_s + name + u"\n\n## 工作经历\n- \n\n## 核心项目\n- \n"_s;
}

} // namespace

ResumesModel::ResumesModel(Workspace &app) : ScreenModel(app)
{
    resumes.reset();
    // Another section's request is taken once the list is here, so that a listed resume needs no fetch.
    m_firstList.start([this]() -> Task<> {
        co_await resumes.firstPage();
        // Inside this lambda a bare `app` would name the constructor's parameter, which is not
        // captured, hence `this->app`.
        m_requests = takeRequests(this->app, this->app.resumeTargetNonce,
            [this] { m_target.start(reportingTo(errorMessage, applyTarget(), {.keepsEarlier = true})); });
    });
    m_libraryChanges = observe(app.libraryRevision, [this] { reload(); });
}

QList<Resume> ResumesModel::filteredResumes() const
{
    // Only the title is searched, and the spaces around the search do not count: " dev " finds
    // "Senior Developer". A blank search gives the whole list.
    const QString wanted = trimmed(search.value());
    if (wanted.isEmpty())
        return resumes.items();
    QList<Resume> found;
    for (const Resume &resume : resumes.items().value()) {
        if (resume.title.contains(wanted, Qt::CaseInsensitive))
            found.append(resume);
    }
    return found;
}

bool ResumesModel::canSave() const
{
    // A title of nothing but spaces counts as missing. `save` asks this again, so a call that
    // bypasses the button is held to the same rule.
    return !busy.value() && !trimmedSpaces(draft.title.value()).isEmpty();
}

QString ResumesModel::statusLine() const
{
    const QString count = QString::number(characterCount(draft.content.value()));
    // An id alone is not enough: a resume that the store does not hold has no date to show, so it
    // reads as unsaved. The count is taken from the editor's text, so it includes what is typed
    // but not yet saved.
    const std::optional<QString> id = draft.id.value();
    const std::optional<Resume> found = id ? resumes.store.find(*id) : std::nullopt;
    if (!found)
        return text("未保存草稿 · %1 字", "Unsaved · %1 chars").arg(count)();
    const QString date = dayOf(found->updatedAt);
    return text("更新于 %1 · %2 字", "Updated %1 · %2 chars").arg(date, count)();
}

QString ResumesModel::exportName() const
{
    return (draft.title.value().isEmpty() ? u"resume"_s : draft.title.value()) + u".md"_s;
}

void ResumesModel::reload()
{
    // The reset comes first, so that `closeUnlisted` judges the open resume by the new list and
    // not by the one being replaced.
    resumes.reset();
    m_afterReload.start(closeUnlisted());
}

Task<ListPage<Resume>> ResumesModel::listResumes() const
{
    return unpaged(app.api.repository.resumes());
}

Task<> ResumesModel::closeUnlisted()
{
    co_await resumes.firstPage();
    const std::optional<QString> id = draft.id.value();
    // After a failed load, a missing resume proves nothing, so the editor stays open and its text
    // is kept. A draft without an id was never in the list and stays open too.
    if (id && resumes.error.value().isEmpty() && !resumes.store.contains(*id))
        draft.close();
}

Task<> ResumesModel::applyTarget()
{
    const std::optional<QString> target = app.resumeTargetID.value();
    if (!target || target->isEmpty())
        co_return;
    // Cleared before the fetch suspends, so that a request is taken once. If the fetch then fails,
    // the target is already gone and the same request is not repeated.
    app.resumeTargetID = std::nullopt;
    if (const std::optional<Resume> listed = resumes.store.find(*target)) {
        openResume(*listed);
        co_return;
    }
    const Resume fetched = co_await app.api.repository.resume(*target);
    resumes.store.insert(fetched);
    openResume(fetched);
}

void ResumesModel::openResume(const Resume &resume)
{
    draft.open(resume.id, resume.title, resume.content);
}

void ResumesModel::createBlankResume()
{
    draft.openNew(text("新简历", "Untitled Resume")(), blankTemplate(user->account.value().name));
}

void ResumesModel::save()
{
    if (!canSave())
        return;
    errorMessage = Phrase();
    infoMessage = Phrase();
    // The title, text and id are copied at this moment. `saving` needs these copies after its
    // wait, to tell what the user changed in the meantime.
    runToTheEnd(reportingTo(errorMessage,
        saving({.title = draft.title, .content = draft.content}, draft.id, user->userID), {.keepsEarlier = true}));
}

Task<> ResumesModel::saving(ContentInput input, std::optional<QString> id, std::optional<QString> ownerID)
{
    const BusyScope scope(busy);
    // A failure leaves here as an exception: the store, the editor and the other sections are then
    // untouched, and `reportingTo` receives it.
    const Resume saved = co_await app.api.repository.saveResume(input, id, ownerID);
    resumes.store.insert(saved);
    // The editor takes the service's copy only where nothing was typed, or opened, while it saved.
    if (draft.id.value() == id) {
        // With the id set, `statusLine` finds the resume in the store and the next save passes
        // this id instead of none.
        draft.id = saved.id;
        // Title and text are compared separately. If the user typed in the text alone while
        // saving, the service's title is taken and the typed text stays.
        if (draft.title.value() == input.title)
            draft.title = saved.title;
        if (draft.content.value() == input.content)
            draft.content = saved.content;
    }
    app.notifyLibraryChanged();
    infoMessage = text("简历已保存并同步。", "Resume saved.");
}

void ResumesModel::deletePending()
{
    // A draft without an id has nothing on the service to delete. The check also makes the
    // dereference of the id below valid.
    if (busy.value() || !draft.id.value())
        return;
    errorMessage = Phrase();
    infoMessage = Phrase();
    runToTheEnd(reportingTo(errorMessage, deleting(*draft.id.value()), {.keepsEarlier = true}));
}

Task<> ResumesModel::deleting(QString id)
{
    const BusyScope scope(busy);
    // The resume leaves the list and the editor closes only after the service has deleted it, so a
    // failure leaves both as they were.
    co_await app.api.repository.deleteResume(id);
    resumes.store.remove(id);
    draft.close();
    app.notifyLibraryChanged();
    infoMessage = text("简历已删除。", "Resume deleted.");
}

void ResumesModel::exportMarkdown()
{
    // Exports what the editor holds at the moment of the call, with edits that are not saved yet.
    runToTheEnd(reportingTo(errorMessage, exporting(draft.content, exportName()), {.keepsEarlier = true}));
}

Task<> ResumesModel::exporting(QString text, QString name)
{
    co_await DesktopFilePicker::saveText(std::move(text), std::move(name), u"md"_s);
}

void ResumesModel::useInInterview()
{
    // The interview is given an id and not the text, so a draft that has no id yet does nothing
    // here.
    if (const std::optional<QString> id = draft.id.value())
        app.openLiveInterview(std::nullopt, id);
}

void ResumesModel::importFile()
{
    if (!busy.value())
        runToTheEnd(reportingTo(errorMessage, importPicked(user->userID), {.keepsEarlier = true}));
}

Task<> ResumesModel::importPicked(QString ownerID)
{
    const QStringList chosen = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("导入简历", "Import Resume")(),
        .extensions = {u"docx"_s, u"doc"_s, u"pdf"_s, u"rtf"_s, u"md"_s, u"txt"_s},
    });
    // Cancelling the dialog ends here, before `busy` is set and before the earlier messages are
    // cleared.
    if (chosen.isEmpty())
        co_return;
    const BusyScope scope(busy);
    errorMessage = Phrase();
    infoMessage = Phrase();
    // The reference stays valid across the waits below because `chosen` lives in the coroutine's
    // own frame.
    const QString &path = chosen.first();
    const std::optional<QString> extracted = co_await textOf(path, ownerID);
    if (!extracted) {
        errorMessage = unreadableFile;
        co_return;
    }
    openResume(co_await saveImported(path, *extracted, ownerID));
    app.notifyLibraryChanged();
    infoMessage = text("已导入简历「%1」。", "Imported resume %1.").arg(titleOf(path));
}

void ResumesModel::importDropped(QStringList paths)
{
    if (!paths.isEmpty())
        runToTheEnd(importBatch(std::move(paths), user->userID));
}

Task<> ResumesModel::importBatch(QStringList paths, QString ownerID)
{
    const BusyScope scope(busy);
    errorMessage = Phrase();
    infoMessage = Phrase();
    const DropImport drop{
        .mostFiles = droppedFiles,
        .files =
            [](const DesktopDropHelper::ExpandedDrop &dropped) {
                QStringList files = dropped.documents;
                // The drop helper's documents may include types that are not resumes. Those are
                // removed here, before any file is read.
                files.removeIf([](const QString &path) {
                    return !DesktopDropHelper::resumeExtensions.contains(lowerExtension(path));
                });
                return files;
            },
        .preparing = text("正在提取并导入简历…", "Extracting & importing resume…"),
        .refusal = text("请拖入 PDF、Word (.docx/.doc)、Markdown 或 TXT 格式的简历文件。",
            "Drop PDF, Word, Markdown, or TXT resume files."),
    };
    std::optional<Phrase> refusal;
    // The references point into this coroutine's frame, which stays alive because `importDrop` is
    // awaited below. Each file that succeeds is opened in the editor in place of the one before
    // it.
    const auto importOne = [this, &ownerID, &refusal](QString path) -> Task<bool> {
        // A file that cannot be read or saved is passed over; the count tells.
        const std::optional<QString> extracted =
            (co_await readingDropped(textOf(path, ownerID), refusal)).value_or(std::nullopt);
        if (!extracted)
            co_return false;
        const std::optional<Resume> saved = co_await attempt(saveImported(path, *extracted, ownerID));
        if (saved)
            openResume(*saved);
        co_return saved.has_value();
    };
    const std::optional<qsizetype> imported =
        co_await importDrop(std::move(paths), drop, dropProgressMessage, errorMessage, importOne);
    // Without a count there is nothing to report from here, so the messages are left as
    // `importDrop` set them.
    if (!imported)
        co_return;
    // With three files of which one is unreadable, the count is 2 and the import is reported as a
    // success. Only when none was saved does an error show, and a recorded refusal is then
    // preferred to the general text.
    if (*imported == 0) {
        errorMessage = refusal.value_or(
            text("未能从拖入的简历文件中提取出正文。", "Could not extract text from dropped resume files."));
    } else {
        app.notifyLibraryChanged();
        infoMessage = text("已导入 %1 份简历。", "Imported %1 resume(s).").arg(*imported);
    }
}

Task<std::optional<QString>> ResumesModel::textOf(QString path, QString ownerID)
{
    const TextLimit limit{.maxChars = importedCharacters, .appendTruncationNotice = true};
    std::optional<QString> extracted;
    // The handler for refusals must stay ahead of the general one, which drops the error so that
    // the code below can go on. The fallback stands after the handlers because C++ does not allow
    // `co_await` inside a catch block.
    try {
        extracted = co_await DesktopTextExtractor::extractText(path, limit);
    } catch (const RefusedFile &) {
        // Such as a file that a password protects, which the service could not read either: the user is told why.
        throw;
    } catch (const std::exception &) {
    }
    if (extracted && !isBlank(*extracted))
        co_return extracted;
    // A scanned "cv.pdf" without text ends here with none, while a "cv.docx" that failed or came
    // out blank goes on to the service.
    if (lowerExtension(path) != u"docx")
        co_return std::nullopt;
    // A Word file that cannot be read here may still be read by the service.
    const QByteArray bytes = co_await onWorker([path] { return readFile(path); });
    const QString read = co_await app.api.repository.extractWordResume(bytes, ownerID);
    co_return isBlank(read) ? std::nullopt : std::optional(read);
}

Task<Resume> ResumesModel::saveImported(QString path, QString text, QString ownerID)
{
    // No id is passed, so an import does not name an existing resume to overwrite, even when the
    // same file is imported twice.
    const Resume saved = co_await app.api.repository.saveResume({.title = titleOf(path), .content = text}, {}, ownerID);
    resumes.store.insert(saved);
    co_return saved;
}
