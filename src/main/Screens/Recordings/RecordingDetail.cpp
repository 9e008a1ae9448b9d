/*
 * Builds the detail pane of the selected recording: a header card with title, tags, player,
 * buttons and errors, then a switch between notes and transcript, and the chosen text or an empty
 * state. The parts share one function that looks the selection up at each call, so bindings and
 * click handlers work on the recording as it is at that moment. Actions go to the model, which
 * holds the state.
 */
#include "Screens/Recordings/RecordingDetail.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"
#include "Screens/Recordings/RecordingPopovers.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Screens/Shared/AudioPlayerStrip.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

using Recording = std::function<InterviewRecording()>;

/// The selected recording, read inside a binding. The pane is only shown while there is one.
Recording selectedOf(RecordingsModel *model)
{
    // The blank fallback covers bindings that are evaluated when nothing is selected; they then
    // read empty fields instead of an empty optional.
    return [=] { return model->selectedRecording().value_or(InterviewRecording()); };
}

// The status is lower-cased first, so "Completed" matches u"completed", and the states passed in
// must be lower case. A missing status becomes an empty string, which matches none of the states
// used below.
bool cardsAre(const InterviewRecording &recording, std::initializer_list<QStringView> states)
{
    const QString state = recording.cardsStatus.value_or(QString()).toLower();
    return std::ranges::any_of(states, [&](QStringView each) { return state == each; });
}

bool cardsReady(const InterviewRecording &recording)
{
    return cardsAre(recording, {u"completed"});
}

bool cardsFailed(const InterviewRecording &recording)
{
    return cardsAre(recording, {u"failed"});
}

// A status that is missing or unknown is neither ready, failed nor in flight, and the pane then
// offers a first extraction.
bool cardsInFlight(const InterviewRecording &recording)
{
    return cardsAre(recording, {u"queued", u"extracting", u"pending", u"processing"});
}

QString selectedText(RecordingsModel *model, const InterviewRecording &recording)
{
    // Any mode other than the transcript reads the notes. A missing text comes back empty, which
    // content() takes as the sign to show the empty state.
    const auto &chosen =
        model->transcriptViewMode.value() == TranscriptViewMode::transcript ? recording.transcript : recording.markdown;
    return chosen.value_or(QString());
}

View titleRow(RecordingsModel *model, Recording recording)
{
    const View meta = label([=] {
        // One lookup serves all three fields, so they describe the same recording.
        const InterviewRecording shown = recording();
        return dotSeparated({shown.filename, byteSizeText(wholePart(shown.fileSize)), dayOf(shown.createdAt)});
    });
    const View words = column({
        label([=] { return recording().title; }).font(Theme::Type::title2, Weight::Semibold).selectable(),
        meta.font(Theme::Type::small).color(Theme::muted).lineLimit(1).elideMiddle(),
    });
    const View content = row({
        words.spacing(Theme::Space::tight).fillWidth(),
        statusPill([=] { return recording().status; }),
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->closeDetail(); }),
    });
    return content.spacing(Theme::Space::control).align(Align::Top);
}

// The id is captured when the chip is built, so the cross acts on the recording that the chip was
// made for. The label shows the display name, while removal passes the stored tag.
View tagChipWithRemove(RecordingsModel *model, QString recordingID, const QString &tag)
{
    const View remove = icon("xmark", Theme::Type::tagCross)
                            .font(Theme::Type::micro, Weight::Bold)
                            .color(Theme::muted)
                            .onClick([=] { model->removeTag(tag, recordingID); })
                            .help(text("移除标签", "Remove Tag"));
    const View content = row({
        label(RecordingTagStore::displayName(tag)).font(Theme::Type::footnote, Weight::Medium).color(Theme::ink),
        remove,
    });
    return content.spacing(Theme::Space::tight)
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(Theme::subtle, capsule);
}

View tagRow(RecordingsModel *model, Recording recording)
{
    // Reads the id inside the function, so the chips follow the selection as well as the tag
    // store.
    const auto tags = [=] { return model->tagStore.tags(recording().id); };
    const View tagButton =
        row({icon("plus", Theme::Type::footnote), label(text("标签", "Tag"))})
            .spacing(Theme::Space::tight)
            .font(Theme::Type::footnote, Weight::Medium)
            .color(Theme::muted)
            .padding(Theme::Space::control, Theme::Space::tight)
            .border(Theme::border, 1, capsule)
            .onClick([=] { model->openTagEditor(); })
            .popover(model->showTagEditor, [=] { return recordingTagPopover(model, recording().id); });
    // The add button sits in the scrolling row after the last chip, so it moves along with the
    // tags.
    const View chips = row({
        forEach(tags, [=](const QString &tag) { return tagChipWithRemove(model, recording().id, tag); }),
        tagButton,
    });
    // The two icons keep to the end of the tags' line, beside a title that has all its width.
    const View icons = row({
        quietIconButton("arrow.clockwise", text("刷新状态", "Refresh Status")).onClick([=] {
            model->refreshStatus(recording().id);
        }),
        quietIconButton("trash", text("删除录音", "Delete Recording"), true).onClick([=] {
            model->requestDeletion(recording());
        }),
    });
    return row({horizontalScroll(chips.spacing(Theme::Space::snug)).fillWidth(), icons.spacing(Theme::Space::tight)})
        .spacing(Theme::Space::small);
}

View playerStrip(RecordingsModel *model, Recording recording)
{
    // The player belongs to the model; the strip only points to it, so the model must outlive this
    // view.
    DesktopAudioPlayer *player = &model->player;
    // A missing or zero length hides the label, which would otherwise read "0m 0s".
    const Flag hasKnownLength = [=] { return recording().durationSeconds.value_or(0) > 0; };
    const View length = label([=] {
        const qint64 seconds = wholePart(recording().durationSeconds.value_or(0));
        // Minutes are not split into hours: 125 seconds give 2m 5s, and 3700 seconds give 61m 40s.
        return text("时长 %1 分 %2 秒 · 点击试听原始录音", "Duration %1m %2s · Click to listen")
            .arg(seconds / 60, seconds % 60)();
    });
    const View strip = audioPlayerStrip(player,
        {
            .key = [=] { return recording().id; },
            .toggle = [=] { player->toggle(recording().id, model->app.api.repository); },
            .play = text("播放原声", "Play Audio"),
            .idle = when(hasKnownLength, length.font(Theme::Type::small).color(Theme::muted)),
        });
    return strip.padding(Theme::Space::control)
        .fillWidth()
        .background(Theme::subtle.opacity(0.75), Theme::Radius::medium);
}

/// The detail's buttons in one flow over the card's whole width, so that narrow panes wrap them in even lines.
View actionButtons(RecordingsModel *model, Recording recording)
{
    // Decides which of two buttons takes the first place: viewing the cards once they are ready,
    // extracting them before that.
    const Flag ready = [=] { return cardsReady(recording()); };
    // This is the state of the recording's own processing, separate from `cardsStatus`: a
    // recording can be completed while its cards are still queued or have failed.
    const Flag completed = [=] { return recording().status == u"completed"; };
    const Flag hasNotesDocument = [=] { return !recording().documentId.value_or(QString()).isEmpty(); };
    const Flag hasNotes = [=] { return !recording().markdown.value_or(QString()).isEmpty(); };
    const Flag failed = [=] { return recording().status == u"failed"; };
    // The title follows the extraction: in progress first, then retry after a failure, else the
    // first attempt. It shares cardsInFlight() with the enabled state below, so the button is
    // disabled whenever it reads "Extracting Cards…".
    const Text extractTitle = [=] {
        const InterviewRecording shown = recording();
        if (cardsInFlight(shown))
            return text("提取提问卡中…", "Extracting Cards…")();
        return cardsFailed(shown) ? text("重试提取提问卡", "Retry Q&A Cards")()
                                  : text("提取提问卡", "Extract Q&A Cards")();
    };
    const View viewCards = brandButton(text("查看提问卡", "View Q&A Cards"), "rectangle.stack").onClick([=] {
        model->openQuestionCards(recording());
    });
    const View extract = brandButton(extractTitle, "rectangle.stack.badge.plus")
                             .onClick([=] { model->extractCards(recording()); })
                             .enabled([=] {
                                 // Three conditions must hold: no extraction under way, the model
                                 // not busy, and the recording itself completed. A failed
                                 // extraction passes them, which is what makes the retry possible.
                                 const InterviewRecording shown = recording();
                                 return !cardsInFlight(shown) && !model->busy.value() && shown.status == u"completed";
                             });
    // Buttons whose condition fails are left out, while those that merely have to wait for the
    // model stay visible and disabled.
    return flow(
        {
            when(ready, viewCards, extract),
            when(completed,
                secondaryButton(text("去面经市场出售", "Sell in Story Market"), "sparkles.rectangle.stack")
                    .onClick([=] { model->writeStory(recording()); })),
            when(hasNotesDocument, secondaryButton(text("编辑整理稿", "Edit Notes"), "square.and.pencil").onClick([=] {
                model->editNotes(recording());
            })),
            secondaryButton(text("导出原声", "Export Audio"), "arrow.down.circle")
                .onClick([=] { model->exportOriginalAudio(recording()); })
                .disabled(model->busy),
            secondaryButton(text("角色标注", "Speaker Roles"), "person.2")
                .onClick([=] { model->openSpeakerRoles(recording()); })
                .disabled(model->busy)
                .popover(model->showSpeakerPopover, [=] { return speakerRolesPopover(model); }),
            when(hasNotes, secondaryButton(text("导出 Markdown", "Export MD"), "square.and.arrow.up").onClick([=] {
                model->exportNotes(recording());
            })),
            when(failed,
                secondaryButton(text("重试处理", "Retry"))
                    .onClick([=] { model->retry(recording()); })
                    .disabled(model->busy)),
        },
        Theme::Space::small, Theme::Space::small);
}

View errorLines(RecordingsModel *model, Recording recording)
{
    const Text cardsError = [=] {
        const InterviewRecording shown = recording();
        // This test also guards the dereference below: a missing error counts as empty and returns
        // here. A failure without a message therefore shows no line.
        if (!cardsFailed(shown) || shown.cardsError.value_or(QString()).isEmpty())
            return QString();
        return text("提问卡提取失败：", "Card extraction failed: ")() + *shown.cardsError;
    };
    const Text processingError = [=] { return recording().error.value_or(QString()); };
    // The three errors are independent, so playback, card extraction and processing can each show
    // a line at the same time.
    return group({
        when(notEmpty(model->player.error), label(model->player.error).font(Theme::Type::caption).color(Theme::danger)),
        when(notEmpty(cardsError), label(cardsError).font(Theme::Type::small).color(Theme::danger)),
        when(notEmpty(processingError), label(processingError).font(Theme::Type::small).color(Theme::danger)),
    });
}

View headerCard(RecordingsModel *model, Recording recording)
{
    const View rows = column({
        titleRow(model, recording),
        tagRow(model, recording),
        playerStrip(model, recording),
        actionButtons(model, recording),
        errorLines(model, recording),
    });
    return rows.spacing(Theme::Space::medium)
        .padding(Theme::Space::section)
        .fillWidth()
        .desktopCard(Theme::Radius::large);
}

// Shown when the chosen mode has no text. Failure gets its own state with a retry action;
// everything else, a completed recording included, falls to the waiting state.
View emptyContent(RecordingsModel *model, Recording recording)
{
    const Flag failed = [=] { return recording().status == u"failed"; };
    const View failure = emptyState({
        .icon = "exclamationmark.triangle",
        .title = text("录音处理失败", "Processing Failed"),
        .subtitle =
            [=] {
                // The recording's own message takes precedence; the general text stands in only
                // when there is none.
                const std::optional<QString> error = recording().error;
                return error ? *error
                             : text("录音转写或整理纪要失败，可点击下方按钮重试。",
                                   "Transcription or note generation failed. Retry to process again.")();
            },
        .actionTitle = text("重试处理", "Retry"),
        .action = [=] { model->retry(recording()); },
    });
    const View waiting = emptyState({
        .icon = "doc.text",
        .title =
            [=] {
                const InterviewRecording shown = recording();
                // A completed recording can still lack the chosen text, and progress would mislead
                // there. Otherwise the title carries the progress, so a value of 40 reads
                // "Processing (40%)".
                if (shown.status == u"completed")
                    return text("暂无内容", "Empty")();
                return text("正在后台处理 (%1%)", "Processing (%1%)").arg(shown.progress)();
            },
        .subtitle = text("你可以离开此页面，处理完成后随时回来查看并提取问答卡。",
            "Processing runs in the background. Click Refresh to check status."),
    });
    return when(failed, failure, waiting);
}

View content(RecordingsModel *model, Recording recording)
{
    const Text shown = [=] { return selectedText(model, recording()); };
    // This local hides the text() function for the rest of the body, so a translated string needed
    // here has to be made before it.
    const View text = markdown(shown, Theme::Type::headline)
                          .padding(Theme::Space::section)
                          .fillWidth()
                          .desktopCard(Theme::Radius::card);
    // The choice depends on the mode as well as the recording: with a transcript but no notes, one
    // mode shows text and the other the empty state.
    return when(notEmpty(shown), text, emptyContent(model, recording).padding(0, Theme::Space::page).fillWidth());
}

} // namespace

View recordingDetailPane(RecordingsModel *model)
{
    // The same lookup goes to both the header and the content, so they cannot show different
    // recordings.
    const Recording recording = selectedOf(model);
    // The order here is the order of the switch. The switch writes `transcriptViewMode`, which
    // selectedText() reads, so choosing a mode is enough to change the content below.
    const Options modes = optionsOf({TranscriptViewMode::notes, TranscriptViewMode::transcript},
        [](TranscriptViewMode mode) { return title(mode); });
    const View pane = column({
        headerCard(model, recording),
        sectionBar(modes, choice(model->transcriptViewMode)),
        content(model, recording),
    });
    return scroll(pane.spacing(Theme::Space::large).padding(Theme::Space::page));
}
