/*
 * Holds the recordings, the selection and the filters of one screen, and carries out the detail's
 * actions. A load merges the service's list into the one shown, while a request from another
 * screen marks its recording as the pending target, selects it and fetches it apart from the list.
 * The actions run as tasks that wait for the service, then change the list's store and report
 * through `errorMessage` or `infoMessage`. Tags are no part of a recording: they are looked up in
 * `tagStore` by its id whenever the list is filtered or counted.
 */
#include "Screens/Recordings/RecordingsModel.h"

#include "Core/Activity.h"
#include "Core/Taken.h"
#include "Core/TextRules.h"
#include "Data/Requests.h"
#include "Session/DesktopFilePicker.h"
#include "Session/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

using Recordings = QList<InterviewRecording>;

// Only the value is lowered, so the words to compare with must be given in lower case. A missing
// value is compared as an empty string.
bool isOneOf(const std::optional<QString> &value, std::initializer_list<QStringView> values)
{
    const QString lowered = value.value_or(QString()).toLower();
    return std::ranges::any_of(values, [&](QStringView each) { return lowered == each; });
}

// The first place of the id in the list, or -1 if the list does not have it.
qsizetype indexOf(const Recordings &list, const QString &id)
{
    const auto found = std::ranges::find(list, id, &InterviewRecording::id);
    return found == list.end() ? -1 : found - list.begin();
}

/// What the service lists, keeping the texts that its list leaves out but an earlier fetch brought, and the target that
/// is still being fetched.
Recordings merged(Recordings fetched, const Recordings &shown, const std::optional<QString> &pendingTarget)
{
    // Looked up by id: a search of the list for each of a long list's recordings took longer than all else a poll does.
    QHash<QString, qsizetype> placeOf;
    placeOf.reserve(shown.size());
    // Runs from the back because a later insert overwrites an earlier one: for the ids a, b, a the
    // place of a is first 2 and ends as 0.
    for (qsizetype place = shown.size() - 1; place >= 0; --place)
        placeOf.insert(shown.at(place).id, place); // the first of two with one id, as a search finds it
    for (InterviewRecording &recording : fetched) {
        const qsizetype known = placeOf.value(recording.id, -1);
        if (known < 0)
            continue;
        if (!recording.transcript)
            recording.transcript = shown.at(known).transcript;
        // Only notes that are missing are filled in. Notes that came back empty count as present
        // and replace the ones shown.
        if (!recording.markdown)
            recording.markdown = shown.at(known).markdown;
    }
    // The target may have been put into the shown list by its own fetch while this reply was under
    // way, and a reply without it would take it out again. If it is not shown yet either, nothing
    // is added here and its fetch brings it.
    if (pendingTarget && indexOf(fetched, *pendingTarget) < 0) {
        if (const qsizetype known = indexOf(shown, *pendingTarget); known >= 0)
            fetched.prepend(shown.at(known));
    }
    return fetched;
}

} // namespace

Phrase title(TranscriptViewMode mode)
{
    switch (mode) {
    case TranscriptViewMode::notes:
        return text("AI 整理纪要", "AI Notes");
    case TranscriptViewMode::transcript:
        return text("原始逐字稿", "Timestamped Transcript");
    }
    return {};
}

// The observers are in place before the first load starts. A request made before they existed is
// looked for once that load has ended.
RecordingsModel::RecordingsModel(Workspace &app) : ScreenModel(app), ownerID(user->userID), jobs(user->jobs.list)
{
    // A new selection must never play the audio of the one before.
    m_selectionChanges = observe(selectedRecordingID, [this] {
        player.stop();
        showTagEditor = false;
        showSpeakerPopover = false;
    });
    // The nonce is watched rather than the id because it is set last: when it changes, the id is
    // already there.
    m_requests = observe(app.interviewsTargetRecordingNonce, [this] { applyTargetRecordingIfNeeded(); });
    m_tabRequests = observe(app.interviewsOpenRecordingsTab, [this] {
        // `applyTargetRecordingIfNeeded` sets this flag back to false, which is a change too, so
        // only true leads on.
        if (this->app.interviewsOpenRecordingsTab.value())
            applyTargetRecordingIfNeeded();
    });
    m_revisions = observe(app.libraryRevision, [this] { reload(); });

    m_load.start([this]() -> Task<> {
        co_await loadAll();
        applyTargetRecordingIfNeeded();
    });
}

RecordingsModel::~RecordingsModel() = default;

// What follows from the state.

QStringList RecordingsModel::availableTags() const
{
    QStringList ids;
    for (const InterviewRecording &recording : recordings.items().value())
        ids.append(recording.id);
    return tagStore.allKnownTags(ids);
}

// The filter compares the tag as it is stored, while the search looks at its label in the
// interface language. The query must come trimmed, since one of mere spaces would not count as
// empty here.
bool RecordingsModel::matches(const InterviewRecording &recording, const QString &query) const
{
    const QStringList tags = tagStore.tags(recording.id);
    if (const std::optional<QString> filter = selectedTagFilter.value(); filter && !tags.contains(*filter))
        return false;
    if (query.isEmpty())
        return true;
    QStringList searched{recording.title, recording.filename};
    for (const QString &tag : tags)
        searched.append(RecordingTagStore::displayName(tag)());
    // The texts are searched as one line, so a query may reach from one into the next: "site a.m"
    // finds the title "Onsite" with the file "a.m4a".
    return searched.join(u' ').contains(query, Qt::CaseInsensitive);
}

QList<InterviewRecording> RecordingsModel::filteredRecordings() const
{
    const QString query = trimmed(recordingSearch.value());
    Recordings kept;
    for (const InterviewRecording &recording : recordings.items().value()) {
        if (matches(recording, query))
            kept.append(recording);
    }
    // Dates are compared as text, newest first: "2024-05-02" comes before "2024-05-01". A
    // recording without a date counts as an empty text and goes to the end, and equal dates keep
    // the order of the list.
    std::ranges::stable_sort(kept, [](const InterviewRecording &a, const InterviewRecording &b) {
        return a.createdAt.value_or(QString()) > b.createdAt.value_or(QString());
    });
    return kept;
}

// Trims the query and asks `matches` just as `filteredRecordings` does; the two must stay alike,
// or an empty list could be taken for a filled one.
bool RecordingsModel::hasShownRecordings() const
{
    const QString query = trimmed(recordingSearch.value());
    return std::ranges::any_of(
        recordings.items().value(), [&](const InterviewRecording &each) { return matches(each, query); });
}

// Also empty while an id is selected whose recording is not in the list yet, as during the fetch
// of a target.
std::optional<InterviewRecording> RecordingsModel::selectedRecording() const
{
    const std::optional<QString> id = selectedRecordingID;
    if (!id)
        return std::nullopt;
    return recordings.store.find(*id);
}

// Either piece of work is enough: a recording whose own status is none of these still counts while
// its cards are "queued". A missing or unknown status does not count as work under way.
bool RecordingsModel::isInFlight(const InterviewRecording &recording)
{
    return isOneOf(recording.status, {u"pending", u"queued", u"processing", u"transcribing", u"summarizing"})
        || isOneOf(recording.cardsStatus, {u"queued", u"extracting", u"pending", u"processing"});
}

bool RecordingsModel::hasInFlightRecordings() const
{
    return std::ranges::any_of(recordings.items().value(), isInFlight);
}

// Counts in the whole list, whatever the search and the tag filter leave of it.
qsizetype RecordingsModel::count(const QString &tag) const
{
    return std::ranges::count_if(recordings.items().value(),
        [&](const InterviewRecording &recording) { return tagStore.tags(recording.id).contains(tag); });
}

// The screen's life.

void RecordingsModel::appeared()
{
    polls.active = true;
    // A request that came while the model had no view was left untouched, so it is looked for
    // again here.
    applyTargetRecordingIfNeeded();
}

void RecordingsModel::disappeared()
{
    polls.active = false;
    player.stop();
    if (imports.standaloneRecorder.isRecording.value())
        imports.finishStandaloneRecording();
}

// Runs from both observers, after the first load and whenever the page appears, so it has to
// return without effect when nothing is asked for.
void RecordingsModel::applyTargetRecordingIfNeeded()
{
    // A model that only an upload keeps leaves the request to the screen that is up.
    if (!hasView())
        return;
    const std::optional<QString> target = app.interviewsTargetRecordingID;
    const bool hasTarget = target && !target->isEmpty();
    // A request can be for the tab alone. It passes here without a target, has its flag cleared
    // below and ends there.
    if (!app.interviewsOpenRecordingsTab.value() && !hasTarget)
        return;
    // A target is taken with its nonce, which comes last: once, and never one that the user before left.
    if (hasTarget && !app.takeRequest(app.interviewsTargetRecordingNonce))
        return;
    // Cleared before the fetch starts, so that no later call takes up the same request again.
    app.interviewsTargetRecordingID = std::nullopt;
    app.interviewsOpenRecordingsTab = false;
    if (!hasTarget)
        return;
    // Marked as pending and not just selected, because `loadAll` drops a selection that the list
    // lacks unless it is the pending target.
    pendingTargetRecordingID = target;
    selectedRecordingID = target;
    runToTheEnd(fetchTarget(*target));
}

Task<> RecordingsModel::fetchTarget(QString id)
{
    co_await refreshRecording(id, true);
    // Another target may have been asked for during the wait: if A is fetched and B requested
    // meanwhile, the end of A finds B here and leaves it marked. `refreshRecording` catches a
    // failed fetch itself, so the mark is cleared then too, and the next `loadAll` can drop the
    // selection.
    if (pendingTargetRecordingID.value() == id)
        pendingTargetRecordingID = std::nullopt;
}

// The list.

void RecordingsModel::reload()
{
    m_load.start(loadAll());
}

Task<ListPage<InterviewRecording>> RecordingsModel::listRecordings()
{
    // Awaited in a statement of its own, so that the shown list and the pending target are read
    // after the reply, with whatever changed during the wait.
    Recordings fetched = co_await app.api.repository.recordings();
    co_return ListPage<InterviewRecording>{
        merged(std::move(fetched), recordings.items(), pendingTargetRecordingID), std::nullopt};
}

Task<> RecordingsModel::loadAll()
{
    recordings.reset();
    jobs.reset();
    co_await recordings.firstPage();
    co_await jobs.firstPage();
    // Read after both waits, since the user may have selected something else in the meantime.
    const std::optional<QString> selected = selectedRecordingID;
    if (selected && selected != pendingTargetRecordingID.value() && !recordings.store.contains(*selected))
        selectedRecordingID = std::nullopt;
}

Task<> RecordingsModel::refreshRecording(QString id, bool insertIfMissing)
{
    InterviewRecording fetched;
    try {
        fetched = co_await app.api.repository.recording(id);
    } catch (const std::exception &failure) {
        // A failed refresh of a recording that is already listed stays silent and leaves the shown
        // one as it was.
        if (insertIfMissing)
            errorMessage = phraseOf(failure);
        co_return;
    }
    // `replace` tells whether the recording was in the list. Without `insertIfMissing` a late
    // reply is then dropped, so a recording deleted during the wait does not come back.
    if (!recordings.store.replace(fetched) && insertIfMissing)
        recordings.store.insert(fetched);
    // Of two quick requests, the newer one stays chosen whichever answer comes last.
    if (insertIfMissing && pendingTargetRecordingID.value() == id)
        selectedRecordingID = fetched.id;
}

void RecordingsModel::select(const QString &id)
{
    // Stopped here as well as in the observer, because choosing the recording that is already
    // selected changes nothing for the observer to see.
    player.stop();
    selectedRecordingID = id;
    refreshStatus(id);
}

void RecordingsModel::refreshStatus(const QString &id)
{
    runToTheEnd(refreshRecording(id, false));
}

void RecordingsModel::closeDetail()
{
    player.stop();
    selectedRecordingID = std::nullopt;
}

void RecordingsModel::toggleTagFilter(const std::optional<QString> &tag)
{
    // Choosing the active tag again clears the filter, and so does passing no tag: with "a"
    // active, "a" leads to none and "b" to "b".
    selectedTagFilter = tag && selectedTagFilter.value() != tag ? tag : std::nullopt;
}

// The detail's actions.

void RecordingsModel::deletePendingRecording()
{
    if (const std::optional<InterviewRecording> recording = taken(recordingPendingDelete))
        runToTheEnd(reportingTo(errorMessage, deleteRecording(*recording), {.keepsEarlier = true}));
}

// The recording is taken by value, as in the other tasks here, because the caller's reference may
// be gone when the task goes on after a wait.
Task<> RecordingsModel::deleteRecording(InterviewRecording recording)
{
    player.stop();
    // The service comes first: if it fails, the exception ends the task here, and the cached
    // audio, the tags and the list entry all stay.
    co_await app.api.repository.deleteRecording(recording.id);
    QFile::remove(DesktopAudioPlayer::cacheFileURL(recording.id));
    tagStore.removeTags(recording.id);
    recordings.store.remove(recording.id);
    // Compared only now, so that another recording selected during the wait stays selected.
    if (selectedRecordingID.value() == recording.id)
        selectedRecordingID = std::nullopt;
}

void RecordingsModel::retry(const InterviewRecording &recording)
{
    runToTheEnd(reportingTo(errorMessage, retryProcessing(recording), {.keepsEarlier = true}));
}

Task<> RecordingsModel::retryProcessing(InterviewRecording recording)
{
    const BusyScope scope(busy);
    recordings.store.replace(co_await app.api.repository.retryRecording(recording.id));
}

void RecordingsModel::extractCards(const InterviewRecording &recording)
{
    runToTheEnd(reportingTo(errorMessage, extract(recording), {.keepsEarlier = true}));
}

Task<> RecordingsModel::extract(InterviewRecording recording)
{
    const BusyScope scope(busy);
    recordings.store.replace(co_await app.api.repository.extractRecordingCards(recording.id));
    // Reached only when the service took the request; a failure skips both this notice and the
    // message.
    app.notifyLibraryChanged();
    infoMessage = text("已触发问答卡提取，稍后可在「资料库 → 问答卡」中查看。",
        "Q&A card extraction started. Check Library → Q&A Cards shortly.");
}

QString RecordingsModel::suggestedAudioName(const QString &title)
{
    // Slashes and colons become hyphens, so "A/B 10:30" is offered as "A-B 10-30.m4a".
    QString name = title;
    name.replace(u'/', u'-').replace(u':', u'-');
    return name.isEmpty() ? u"recording.m4a"_s : name + u".m4a"_s;
}

QString RecordingsModel::suggestedNotesName(const QString &title)
{
    QString name = title;
    name.replace(u'/', u'-');
    return name.isEmpty() ? u"recording.md"_s : name + u".md"_s;
}

void RecordingsModel::exportOriginalAudio(const InterviewRecording &recording)
{
    runToTheEnd(reportingTo(errorMessage, exportAudio(recording)));
}

Task<> RecordingsModel::exportAudio(InterviewRecording recording)
{
    const BusyScope scope(busy);
    const QString cache = DesktopAudioPlayer::cacheFileURL(recording.id);
    // Audio that is already in the cache is exported from there without a download. A download
    // stays in the cache for the next time.
    if (!QFileInfo::exists(cache))
        co_await app.api.repository.downloadRecordingAudio(recording.id, cache);
    const auto outcome = co_await DesktopFilePicker::copyFile(cache, suggestedAudioName(recording.title), u"m4a"_s);
    // An outcome other than `done` ends the export without a message.
    if (outcome == DesktopFilePicker::Outcome::done)
        infoMessage = text("原声文件已导出。", "Original audio exported.");
}

void RecordingsModel::exportNotes(const InterviewRecording &recording)
{
    runToTheEnd(reportingTo(errorMessage, saveNotes(recording), {.keepsEarlier = true}));
}

Task<> RecordingsModel::saveNotes(InterviewRecording recording)
{
    co_await DesktopFilePicker::saveText(
        recording.markdown.value_or(QString()), suggestedNotesName(recording.title), u"md"_s);
}

void RecordingsModel::openQuestionCards(const InterviewRecording &recording)
{
    app.openQuestionCards(recording.id);
}

void RecordingsModel::writeStory(const InterviewRecording &recording)
{
    app.openStoryDraftFromRecording(recording.id);
}

void RecordingsModel::editNotes(const InterviewRecording &recording)
{
    // Without a document the call does nothing.
    if (recording.documentId && !recording.documentId->isEmpty())
        app.openKnowledgeDocument(recording.documentId);
}

void RecordingsModel::openSpeakerRoles(const InterviewRecording &recording)
{
    // The fields are filled from the recording at each call, so roles that were chosen but not
    // saved are forgotten. A recording without stored roles starts with interviewer for "1" and
    // candidate for "2".
    const QMap<QString, QString> roles = recording.speakerRoles.value_or(QMap<QString, QString>());
    speakerRole1 = roles.value(u"1"_s, u"interviewer"_s);
    speakerRole2 = roles.value(u"2"_s, u"candidate"_s);
    showSpeakerPopover = !showSpeakerPopover.value();
}

void RecordingsModel::swapSpeakerRoles()
{
    const QString first = speakerRole1;
    speakerRole1 = speakerRole2.value();
    speakerRole2 = first;
}

void RecordingsModel::saveSpeakerRoles(const InterviewRecording &recording)
{
    if (busy.value())
        return;
    // The roles are read now and handed over as a map, so changing the fields during the request
    // does not alter what is sent.
    runToTheEnd(reportingTo(errorMessage, saveRoles(recording, {{u"1"_s, speakerRole1}, {u"2"_s, speakerRole2}})));
}

Task<> RecordingsModel::saveRoles(InterviewRecording recording, QMap<QString, QString> roles)
{
    const BusyScope scope(busy);
    // On a failure the popover stays open with the roles chosen, so that the user can try again.
    recordings.store.replace(co_await app.api.repository.updateRecordingSpeakers(recording.id, roles));
    showSpeakerPopover = false;
    infoMessage = text("已更新说话人角色并同步文档。", "Speaker roles updated and synced.");
}

void RecordingsModel::openTagEditor()
{
    // The draft is emptied on opening and on closing alike, so a half-typed tag is not kept.
    customTagDraft = QString();
    showTagEditor = !showTagEditor.value();
}

void RecordingsModel::toggleTag(const QString &tag, const QString &recordingID)
{
    tagStore.toggle(tag, recordingID);
}

void RecordingsModel::addCustomTag(const QString &recordingID)
{
    const QString tag = trimmed(customTagDraft.value());
    if (tag.isEmpty())
        return;
    tagStore.add(tag, recordingID);
    customTagDraft = QString();
}

void RecordingsModel::removeTag(const QString &tag, const QString &recordingID)
{
    QStringList tags = tagStore.tags(recordingID);
    tags.removeAll(tag);
    // Taking off the last tag stores an empty list, which means no tags. Dropping the entry
    // instead would give the recording its default tag "interview" again.
    tagStore.setTags(tags, recordingID);
}
