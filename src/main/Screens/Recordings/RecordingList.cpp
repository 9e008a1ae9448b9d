/*
 * Builds the list side of the recordings screen: a header of controls, the cards, and a
 * placeholder when there are no cards to show. Most values are passed as closures over the model,
 * so the views follow its state without being built again by hand. One question shapes the layout,
 * whether the model has a selected recording: `browsing` is its opposite, and it widens the search
 * field and enlarges the cards. Clicks go back to the model or its RecordingImports, whose changes
 * then reach the views through the same closures. The closures hold the bare model pointer, so the
 * model must outlive the views.
 */
#include "Screens/Recordings/RecordingList.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Services/Sound/DesktopAudioPlayer.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr int narrowColumn = Theme::Size::column;
// Further tags are left off the card without a sign that there are more.
constexpr qsizetype tagsOnCard = 3;

/// Date, size and, when it is known, the whole minutes.
Phrase metaLine(const InterviewRecording &recording)
{
    // An unknown duration counts as 0, and 0 leaves the minutes out by passing an empty string. A
    // recording of 125 seconds gives 125 / 60 = 2.08 and reads "2m".
    const double seconds = recording.durationSeconds.value_or(0);
    return dotSeparated({dayOf(recording.createdAt), byteSizeText(wholePart(recording.fileSize)),
        seconds > 0 ? u"%1m"_s.arg(wholePart(seconds / 60)) : QString()});
}

View searchRow(RecordingsModel *model, Flag browsing)
{
    // The cross appears only while there is something to clear. It empties the same property that
    // the field is bound to, so the text and the filter go together.
    const View clear = when(notEmpty(model->recordingSearch),
        icon("xmark.circle.fill", Theme::Type::small)
            .color(Theme::muted)
            .onClick([=] { model->recordingSearch = QString(); })
            .help(text("清除搜索", "Clear Search")));
    const View field = textField(model->recordingSearch,
        {.placeholder = text("搜索录音、标签或文件名…", "Search recordings, tags, or filenames…"), .plain = true});
    const View content =
        row({icon("magnifyingglass", Theme::Type::small).color(Theme::muted), field.fillWidth(), clear});
    // The width is capped only while browsing, when the list has the whole window; beside a detail
    // the narrow column is limit enough.
    return content.spacing(Theme::Space::small)
        .font(Theme::Type::body)
        .padding(Theme::Space::medium, Theme::Space::small)
        .background(Theme::surface, capsule)
        .border(Theme::border)
        .frame([=] { return Frame{.maxWidth = browsing() ? Theme::Size::wideSearch : Frame::unset}; })
        .fillWidth(Align::Leading);
}

View tagChip(Text title, Number count, Flag active, Action choose)
{
    // A count of 0 shows no number. The count arrives as a double, and the cast makes 12.0 print
    // as "12".
    const View number = when([=] { return count() > 0; },
        label([=] { return QString::number(qint64(count())); })
            .font(Theme::Type::tiny)
            .monospacedDigits()
            .color(either(active, Theme::ink.opacity(0.65), Theme::muted.opacity(0.8))));
    const View words = label(title).font(Theme::Type::small, either(active, Weight::Semibold, Weight::Medium));
    const View content = row({words, number});
    return content.spacing(Theme::Space::tight)
        .color(either(active, Theme::ink, Theme::muted))
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(either(active, Theme::selectedNav, Theme::clear.onHover(Theme::subtle)), capsule)
        .onClick(std::move(choose))
        .selected(active);
}

View tagChips(RecordingsModel *model)
{
    // "All" counts the loaded recordings whatever the filter, and is active while no tag is
    // chosen. Clicking it hands over std::nullopt, where the other chips hand over their tag.
    const View all = tagChip(
        text("全部", "All"), [=] { return double(model->recordings.items().value().size()); },
        [=] { return !model->selectedTagFilter.value(); }, [=] { model->toggleTagFilter(std::nullopt); });
    // A chip shows while it is "interview", in use, or the filter itself.
    const auto shownTags = [=] {
        // With counts of interview 0, mock 2 and review 0 and no filter, the chips are interview
        // and mock. If review is the filter it stays too, since otherwise the active filter would
        // have no chip to show it or switch it off.
        QStringList shown;
        for (const QString &tag : model->availableTags()) {
            if (tag == u"interview" || model->count(tag) > 0 || model->selectedTagFilter.value() == tag)
                shown.append(tag);
        }
        return shown;
    };
    // The closures copy `tag`, though it comes in by reference, so they stay valid after the list
    // built by shownTags is gone.
    const auto chip = [=](const QString &tag) {
        return tagChip(
            RecordingTagStore::displayName(tag), [=] { return double(model->count(tag)); },
            [=] { return model->selectedTagFilter.value() == tag; }, [=] { model->toggleTagFilter(tag); });
    };
    const View chips = row({all, forEach(shownTags, chip)});
    return horizontalScroll(chips.spacing(Theme::Space::tight));
}

View recordingBar(RecordingsModel *model)
{
    // Both pointers lead into the model itself and are kept by the click handlers, so they are
    // good for as long as the model is.
    RecordingImports *imports = &model->imports;
    StandaloneAudioRecorder *recorder = &imports->standaloneRecorder;
    const View elapsed = label([=] {
        return text("本地录音中 %1", "Recording %1").arg(formatAudioTime(double(recorder->elapsedSeconds.value())))();
    });
    // The running face offers a single action, which both ends the recording and begins its
    // upload.
    const View recording = row({
        circle(Theme::danger, Theme::Size::recordingDot),
        elapsed.font(Theme::Type::small, Weight::Semibold).monospacedDigits().color(Theme::danger),
        spacer(Theme::Space::tight),
        dangerButton(text("停止并上传", "Stop & Upload"), "stop.fill").onClick([=] {
            imports->finishStandaloneRecording();
        }),
    });
    // Part of the idle row only, because the choice is read once, when the recording starts;
    // changing it later would have no effect on that recording.
    const View systemAudio = when(imports->canCaptureSystemAudio,
        checkbox(imports->captureSystemInStandalone, label(text("含系统音频", "+ System Audio")))
            .font(Theme::Type::footnote)
            .color(Theme::muted));
    const View idle = row({
        secondaryButton(text("开始本地录音", "Record Audio"), "record.circle")
            .onClick([=] { imports->startStandaloneRecording(); })
            .enabled([=] { return imports->canRecord(); }),
        systemAudio,
        spacer(),
    });
    // The recorder's own flag picks the row, not the click, so the bar stays idle if starting
    // fails.
    return when(recorder->isRecording, recording.spacing(Theme::Space::small), idle.spacing(Theme::Space::small));
}

View importJobRow(RecordingsModel *model)
{
    const Options jobs = [=] {
        // The first choice has an empty id. It is stored in importJobID like any other, and
        // newUpload() turns it into no job.
        QList<Option> options{{QString(), text("不关联", "None")}};
        for (const Job &job : model->jobs.items().value())
            options.append({job.id, verbatim(job.company + u" · "_s + job.title)});
        return options;
    };
    const View content = row({
        label(text("导入关联岗位:", "Import to job:")).font(Theme::Type::caption).color(Theme::muted).fixedWidth(),
        picker(jobs, model->imports.importJobID).maxWidth(Theme::Size::picker),
    });
    return content.spacing(Theme::Space::snug);
}

View tagCapsule(const QString &tag)
{
    return label(RecordingTagStore::displayName(tag))
        .font(Theme::Type::tiny, Weight::Medium)
        .color(Theme::muted)
        .padding(Theme::Space::small, Theme::Space::nudge)
        .background(Theme::subtle, capsule);
}

View recordingCard(RecordingsModel *model, Live<InterviewRecording> recording, Flag browsing)
{
    // The card may be handed another recording as the list scrolls: whichever it shows is the one it stands for.
    const Flag selected = [=] { return model->selectedRecordingID.value() == recording->id; };
    // A recording without an entry in the tag store comes back as "interview" and shows that
    // capsule. The row is missing only when the stored list is empty, as after the user has taken
    // off the last tag.
    const auto tags = [=] { return model->tagStore.tags(recording->id).mid(0, tagsOnCard); };
    const View titleRow = row({
        label(recording[&InterviewRecording::title])
            .font([=] { return browsing() ? Theme::Type::reading : Theme::Type::headline; }, Weight::Semibold)
            .lineLimit(1)
            .fillWidth(),
        statusPill(recording[&InterviewRecording::status]),
    });
    const View tagRow =
        when([=] { return !tags().isEmpty(); }, row({forEach(tags, tagCapsule)}).spacing(Theme::Space::tight));
    const View meta = label([=] { return metaLine(recording()); }).font(Theme::Type::caption).color(Theme::muted);
    const View content = column({titleRow.spacing(Theme::Space::small), tagRow, meta})
                             .spacing(Theme::Space::snug)
                             .padding(Bound<QMargins>([=] {
                                 // Worked out inside the binding, so the card tightens as soon as
                                 // a recording is chosen and the list becomes a column.
                                 const int inset = browsing() ? Theme::Space::card : Theme::Space::medium;
                                 return QMargins(inset, inset, inset, inset);
                             }))
                             .fillWidth();
    // The id is read at the click, not when the card is built, so a reused card selects the
    // recording it shows now.
    return selectableCard(content, selected, [=] {
        model->select(recording->id);
    }).accessibleName(recording[&InterviewRecording::title]);
}

View noRecordings(RecordingsModel *model)
{
    // Tells an empty library from a filter that matches nothing. Only the first offers the import
    // button; both pass on the list's error, so a failed load is not hidden behind a filter.
    const Flag filtered = [=] { return model->hasFilter(); };
    const View unfiltered = emptyState({
        .icon = "waveform",
        .title = text("暂无录音", "No Recordings"),
        .subtitle = text("支持导入或拖拽 M4A / MP3 / WAV / AAC（最大 100 "
                         "MB），或由「面试实时提词」自动保存；可为每段录音打上「面试记录」「项目复盘」等标签。",
            "Import or drop M4A, MP3, WAV, or AAC audio (up to 100 MB), or auto-save from Live Prompt. Organize "
            "recordings with tags like Interview or Project Review."),
        .actionTitle = text("导入录音", "Import Audio"),
        .action = [=] { model->imports.importRecordingFile(); },
        .failure = model->recordings.error,
    });
    const View noMatch = emptyState({
        .icon = "waveform",
        .title = text("该标签下暂无匹配录音", "No Matching Recordings"),
        .subtitle = text("尝试切换其他标签或清除搜索词。", "Try another tag filter or clear your search."),
        .failure = model->recordings.error,
    });
    return when(filtered, noMatch, unfiltered);
}

/// In place of the cards: the first load, or why there are none.
View listPlaceholder(RecordingsModel *model, Flag isLoadingFirst)
{
    // The spinner takes precedence: until the first page is in, an empty list does not yet mean
    // that there are no recordings.
    return when(isLoadingFirst, spinner().padding(0, Theme::Space::loadingRoom).fillWidth(Align::Center),
        noRecordings(model).padding(0, Theme::Space::vast));
}

View controls(RecordingsModel *model, Flag browsing)
{
    const Flag hasJobs = [=] { return !model->jobs.isEmpty(); };
    return column({
                      searchRow(model, browsing).padding(0, Theme::Space::tight, 0, Theme::Space::small),
                      tagChips(model),
                      recordingBar(model).padding(Bound<QMargins>([=] {
                          // The gap below the bar depends on whether the job row follows: it is
                          // `snug` when there are jobs and `small` when the bar is the last
                          // control.
                          return QMargins(0, model->jobs.isEmpty() ? Theme::Space::small : Theme::Space::snug, 0,
                              Theme::Space::small);
                      })),
                      when(hasJobs, importJobRow(model).padding(0, 0, 0, Theme::Space::small)),
                  })
        .fillWidth();
}

} // namespace

View recordingsSplitView(RecordingsModel *model, View detail)
{
    // Asks for the recording and not merely its id, so an id for which the model has no recording
    // leaves the list at full width instead of opening an empty detail.
    const Flag hasDetail = [=] { return model->selectedRecording().has_value(); };
    const Flag browsing = isNot(hasDetail);
    const auto filtered = [=] { return model->filteredRecordings(); };
    const Flag isLoadingFirst = [=] { return model->recordings.waitsForFirstPage(); };
    // The same `filtered` list feeds the wide grid and the narrow column. The placeholder shows
    // during the first load and whenever no recording is left to show, while the header with its
    // search and chips is passed separately, so a filter can still be undone.
    return listDetail(filtered,
        [=](Live<InterviewRecording> recording) { return recordingCard(model, recording, browsing); }, hasDetail,
        std::move(detail),
        {.columnWidth = narrowColumn,
            .grid = Grids::standard,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::section, Theme::Space::large, Theme::Space::section, Theme::Space::section},
                .header = controls(model, browsing).padding(0, 0, 0, Theme::Space::tight),
                .placeholder = listPlaceholder(model, isLoadingFirst),
                .showsPlaceholder = [=] { return isLoadingFirst() || !model->hasShownRecordings(); }}});
}
