/*
 * Holds the draft being edited and runs the work around it: fetching the terms, listing sources
 * for an AI draft, parsing one of them, and saving or submitting. Edits by position check that the
 * position exists, then change the draft through modify so that the views follow. Saving and
 * parsing each hold a flag that canSave reads, which keeps a new save from starting during either.
 * Failures of a save or a parse end as a phrase in error, and those of the pickers in pickerError.
 */
#include "Screens/Stories/Editor/StoryEditorModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Data/StoryRepository.h"
#include "Domain/ServiceFailure.h"
#include "Domain/StoryFilter.h"
#include "Domain/StoryImport.h"
#include "Localisation/DesktopL10n.h"
#include "Session/Workspace.h"

#include <QDate>

// The opening task starts last, once the properties that it reads hold the input.
StoryEditorModel::StoryEditorModel(
    Workspace &app, std::function<void()> dismiss, StoryEditorInput input, std::function<void()> onSaved)
    : SheetModel(app, std::move(dismiss)),
      draft(input.draft),
      storyID(input.storyID),
      tiers(input.tiers),
      creatorBps(input.creatorBps),
      reviewPolicy(input.reviewPolicy),
      m_onSaved(std::move(onSaved))
{
    m_opening.start(opening(input.initialRecordingID, input.initialDocumentID));
}

Task<> StoryEditorModel::opening(std::optional<QString> recordingID, std::optional<QString> documentID)
{
    // A single tier leaves no choice of price, so tiers of {0} ask the catalogue, while {0, 299}
    // with a review policy do not. The parse below waits for this request.
    if (tiers.value().size() < 2 || !reviewPolicy.value()) {
        // Should the catalogue fail, the terms that the page gave stand.
        if (const std::optional<StoryPage> page =
                co_await attempt(app.api.repository.stories().catalog(StoryFilter{}, 0))) {
            tiers = page->tiers;
            creatorBps = page->creatorBps;
            reviewPolicy = page->reviewPolicy;
        }
    }
    // An empty id counts as absent, and a recording goes before a document if both are given.
    if (recordingID && !recordingID->isEmpty())
        co_await runParse(recordingID, std::nullopt);
    else if (documentID && !documentID->isEmpty())
        co_await runParse(std::nullopt, documentID);
}

QList<qsizetype> StoryEditorModel::shape() const
{
    QList<qsizetype> sizes;
    for (const StoryRound &round : draft.value().rounds)
        sizes.append(round.questions.size());
    return sizes;
}

QList<qint64> StoryEditorModel::availablePriceTiers() const
{
    // The story's own price has to be among the options, even if it is no longer a tier. With
    // tiers {0, 299, 499} and a price of 399 the result is {0, 299, 399, 499}. Without tiers the
    // list starts from the free one.
    QList<qint64> offered = tiers.value().isEmpty() ? QList<qint64>{0} : tiers.value();
    if (const qint64 price = draft.value().priceCents; !offered.contains(price)) {
        offered.append(price);
        std::ranges::sort(offered);
    }
    return offered;
}

void StoryEditorModel::saveOnly()
{
    // The rule that enables the button is checked again, so a call during a save or a parse does
    // nothing.
    if (canSave())
        runToTheEnd(save(false));
}

void StoryEditorModel::saveAndSubmit()
{
    if (canSubmit())
        runToTheEnd(save(true));
}

Task<InterviewStory> StoryEditorModel::saveDraft()
{
    const InterviewStory saved = co_await app.api.repository.stories().save(draft.value(), storyID.value());
    // The next save updates this story, with the token that it now carries.
    storyID = saved.id;
    // Only the token is written back, so text typed while the request ran stays. A reply without a
    // token leaves the earlier one in place.
    if (saved.editToken)
        modify(draft, [&](StoryDraft &edited) { edited.editToken = saved.editToken; });
    co_return saved;
}

// Saves first and submits second, because the submission needs the id and the token from the
// save's reply. After a failure of either step the sheet stays open with the error, as dismiss is
// not reached. If only the submission failed, the next attempt updates the same story.
Task<> StoryEditorModel::save(bool submitting)
{
    const BusyScope scope(busy);
    error = Phrase();
    // Tells the catch below which step failed: the save itself, or something after it.
    bool saved = false;
    try {
        const InterviewStory story = co_await saveDraft();
        saved = true;
        if (submitting) {
            // Thrown inside the try, so it is shown like a failure of the service and the saved
            // story still reaches the studio.
            if (!story.editToken)
                throw ServiceFailure(text("缺少编辑令牌。", "Missing edit token."));
            co_await app.api.repository.stories().submit(story.id,
                {
                    .editToken = *story.editToken,
                    .rightsConfirmed = rightsConfirmed,
                    .creatorBps = creatorBps,
                    .reviewPolicy = reviewPolicy.value().value_or(StoryPage::automatedReviewPolicy),
                });
        }
        m_onSaved();
        dismiss();
    } catch (const std::exception &failure) {
        error = phraseOf(failure);
        // The studio lists the story that was saved, even though its submission failed.
        if (saved)
            m_onSaved();
    }
}

// Positions are signed, so a negative one has to be refused too: QList must not be indexed outside
// its range.
bool StoryEditorModel::hasRound(qsizetype round) const
{
    return round >= 0 && round < draft.value().rounds.size();
}

void StoryEditorModel::addRound()
{
    // A new round brings one blank question to type in. The limit of mostRounds is kept by the
    // form, which withdraws its button; this method appends regardless.
    modify(draft, [](StoryDraft &edited) { edited.rounds.append(StoryRound{.questions = {StoryQuestion()}}); });
}

void StoryEditorModel::removeRound(qsizetype round)
{
    if (hasRound(round))
        modify(draft, [&](StoryDraft &edited) { edited.rounds.removeAt(round); });
}

void StoryEditorModel::addQuestion(qsizetype round)
{
    if (hasRound(round))
        modify(draft, [&](StoryDraft &edited) { edited.rounds[round].questions.append(StoryQuestion()); });
}

void StoryEditorModel::removeQuestion(qsizetype round, qsizetype question)
{
    if (hasRound(round) && question >= 0 && question < draft.value().rounds[round].questions.size())
        modify(draft, [&](StoryDraft &edited) { edited.rounds[round].questions.removeAt(question); });
}

void StoryEditorModel::insertImported(qsizetype round, const QStringList &prompts)
{
    if (hasRound(round))
        modify(draft, [&](StoryDraft &edited) { edited.rounds[round].insertPrompts(prompts); });
}

QStringList StoryEditorModel::existingPrompts() const
{
    // The prompts of all rounds in form order, blank ones included: rounds of "A", "" and of "B"
    // give "A", "", "B".
    QStringList prompts;
    for (const StoryRound &round : draft.value().rounds) {
        for (const StoryQuestion &question : round.questions)
            prompts.append(question.prompt);
    }
    return prompts;
}

// The AI draft

void StoryEditorModel::openAudioPicker()
{
    showAudioParsePicker = true;
    m_picker.start(loadPickerSources(true));
}

void StoryEditorModel::openDocumentPicker()
{
    showDocParsePicker = true;
    m_picker.start(loadPickerSources(false));
}

Task<> StoryEditorModel::loadPickerSources(bool recordings)
{
    const BusyScope scope(loadingPickerSources);
    pickerError = Phrase();
    // A failure keeps what was offered before, and its banner says why: it must not read as an empty library.
    const auto load = [this](auto &list) -> Task<> {
        // Each opening loads the list again, so a source that became ready since the last time is
        // offered. The list holds its failure in its own error, which is copied for the sheet to
        // show.
        list.reset();
        co_await list.firstPage();
        pickerError = list.error.value();
    };
    // load is a coroutine that reaches this through its lambda object, so the lambda must stay a
    // named local that lives until the awaited call ends.
    if (recordings)
        co_await load(parseableRecordings);
    else
        co_await load(parseableDocs);
}

Task<QList<InterviewRecording>> StoryEditorModel::completedRecordings() const
{
    QList<InterviewRecording> found;
    for (const InterviewRecording &recording : co_await app.api.repository.recordings()) {
        if (recording.status == u"completed")
            found.append(recording);
    }
    co_return found;
}

Task<QList<KnowledgeDoc>> StoryEditorModel::documentsWithText() const
{
    QList<KnowledgeDoc> found;
    for (const KnowledgeDoc &doc : co_await app.api.repository.knowledge()) {
        // A document of nothing but spaces and line breaks trims to empty and is left out, as it
        // gives the parse no text.
        if (!doc.content.trimmed().isEmpty())
            found.append(doc);
    }
    co_return found;
}

void StoryEditorModel::parseRecording(const QString &recordingID)
{
    // The sheet closes before the parse starts; progress then shows in the editor's AI draft row.
    showAudioParsePicker = false;
    m_opening.start(runParse(recordingID, std::nullopt));
}

void StoryEditorModel::parseDocument(const QString &docID)
{
    showDocParsePicker = false;
    m_opening.start(runParse(std::nullopt, docID));
}

// Expects exactly one id: without a recording the document's is dereferenced unchecked. Both come
// by value, since the coroutine can outlive the references that its callers were given.
Task<> StoryEditorModel::runParse(std::optional<QString> recordingID, std::optional<QString> documentID)
{
    // This check has to come before the scope below, which raises the same flag.
    if (parsingSource.value())
        co_return;
    const BusyScope scope(parsingSource);
    error = Phrase();
    parseNotice = Phrase();
    // The draft as it stood when the parse began. The hints come from this copy, and so do the
    // values that applyParsedResult keeps.
    const StoryDraft current = draft;
    const StoryAudioParseHints hints{
        .company = current.company.trimmed(),
        .role = current.role.trimmed(),
        .location = current.location.trimmed(),
        .roundLabel = current.rounds.isEmpty() ? QString() : current.rounds.first().label.trimmed(),
        .language = u"auto"_s,
    };
    // The result is applied only once the whole reply is here, so a failed request leaves the
    // draft as it was.
    try {
        const StoryRepository stories = app.api.repository.stories();
        const StoryAudioParseResult result = recordingID ? co_await stories.parseAudioStory(*recordingID, hints)
                                                         : co_await stories.parseDocumentStory(*documentID, hints);
        applyParsedResult(current, result);
    } catch (const std::exception &failure) {
        error = phraseOf(failure);
    }
}

void StoryEditorModel::applyParsedResult(const StoryDraft &current, const StoryAudioParseResult &result)
{
    StoryDraft drafted = result.draft;
    // What the author set stays: the right to change the story, the name and the price.
    drafted.editToken = current.editToken;
    // A blank name falls back to that of the account.
    drafted.author = !current.author.trimmed().isEmpty() ? current.author.trimmed() : user->account.value().name;
    drafted.priceCents = current.priceCents;
    // The month goes the other way round from the name: the parsed one wins, then the author's,
    // then the current month, such as "2025-03".
    if (drafted.month.isEmpty())
        drafted.month =
            !current.month.trimmed().isEmpty() ? current.month.trimmed() : QDate::currentDate().toString(u"yyyy-MM"_s);
    // Assigned once, when all fields are settled, so the form sees one change. storyID is left
    // alone, and the next save still updates the same story.
    draft = drafted;

    const StoryAudioParseMeta &meta = result.meta;
    Phrase notice =
        text("已提取 %1 轮 · %2 题", "Extracted %1 round(s) · %2 question(s)").arg(meta.roundCount, meta.questionCount);
    // Joins one more part to the notice at each use. Two rounds, nine questions, three redactions
    // and a missing "company" read "Extracted 2 round(s) · 9 question(s) · 3 privacy redaction(s)
    // · Please check: company".
    const Phrase joined = verbatim(u"%1 · %2"_s);
    if (meta.redactedCount > 0)
        notice = joined.arg(notice, text("自动脱敏 %1 处隐私信息", "%1 privacy redaction(s)").arg(meta.redactedCount));
    if (!meta.missingFields.isEmpty())
        notice = joined.arg(notice, text("请补充：%1", "Please check: %1").arg(meta.missingFields.join(u", "_s)));
    parseNotice = notice;
}
