/*
 * Draws the row of AI draft buttons and the two picker sheets that they open. Both pickers share
 * one sheet: each turns its own kind of source into plain rows and hands the id of the chosen row
 * back to the model. The flags that open the sheets, the lists on offer and the parse itself
 * belong to the model, so the views here keep no state of their own.
 */
#include "Design/Kit.h"
#include "Screens/Stories/Editor/StoryEditorSheet.h"

using namespace ui;

namespace {

// A recording or a document reduced to what a row shows, so that one sheet serves both. Equality
// covers the id and both texts: a source with a new title counts as a different row.
struct PickerRow {
    QString id, title, detail;
    bool operator==(const PickerRow &) const = default;
};

struct PickerTexts {
    Phrase title;
    QString icon;
    Phrase emptyTitle, emptySubtitle;
};

// The whole card takes the click, and "Generate" is a plain label in it. The handler holds its own
// copy of the row, as item is only a reference to an argument.
View pickerRow(const PickerRow &item, std::function<void(QString)> choose)
{
    const View words = column({
        label(item.title).font(Theme::Type::emphasis, Weight::Semibold).color(Theme::ink).lineLimit(1),
        label(item.detail).font(Theme::Type::footnote).color(Theme::muted),
    });
    const View content =
        row({words.spacing(Theme::Space::nudge), spacer(Theme::Space::small),
                label(text("AI 生成", "Generate")).font(Theme::Type::small, Weight::Medium).color(Theme::ink)})
            .padding(Theme::Space::medium);
    return clickableCard(content, [=] { choose(item.id); }, Theme::Radius::medium);
}

// The close handler keeps a reference to open, so the property must outlive the sheet. Both
// callers pass one that the model owns.
View pickerSheet(StoryEditorModel *model, PickerTexts texts, std::function<QList<PickerRow>()> rows,
    QProperty<bool> &open, std::function<void(QString)> choose)
{
    const Flag none = [=] { return rows().isEmpty(); };
    // A failure goes to the banner as well as here, since rows kept from an earlier load would
    // hide this view.
    const View empty = emptyState({.icon = texts.icon,
        .title = texts.emptyTitle,
        .subtitle = texts.emptySubtitle,
        .failure = model->pickerError});
    // While a load runs the spinner stands in even for rows from an earlier load. Afterwards the
    // placeholder shows only if there are no rows.
    const View list = lazyList(rows, [=](const PickerRow &item) { return pickerRow(item, choose); },
        {.spacing = Theme::Space::small,
            .placeholder = when(model->loadingPickerSources, spinner().fill(), empty),
            .showsPlaceholder = [=] { return model->loadingPickerSources.value() || none(); }});
    return sheetFrame(
        {
            .title = texts.title,
            .close = [&open] { open = false; },
            .errors = {{BannerKind::error, model->pickerError}},
            .width = Theme::Size::storyDraftPicker,
            .height = Theme::Size::storyDraftPickerHeight,
        },
        list.fill());
}

View recordingPicker(StoryEditorModel *model)
{
    const std::function<QList<PickerRow>()> rows = [=] {
        QList<PickerRow> found;
        // The first ten characters of an ISO time are its day: "2025-03-09T14:20:00Z" gives
        // "2025-03-09". A recording without a time gets an empty detail.
        for (const InterviewRecording &recording : model->availableRecordings.value())
            found.append({recording.id, recording.title, recording.createdAt.value_or(QString()).left(10)});
        return found;
    };
    return pickerSheet(model,
        {text("选择面试录音生成面经草稿", "Select Recording for AI Story Draft"), u"waveform"_s,
            text("暂无已完成转写的录音", "No Transcribed Recordings"),
            text("请先在「资料库 → 录音」完成音频上传与转写。",
                "Upload and transcribe a recording in Library → Recordings first.")},
        rows, model->showAudioParsePicker, [=](const QString &id) { model->parseRecording(id); });
}

View documentPicker(StoryEditorModel *model)
{
    const std::function<QList<PickerRow>()> rows = [=] {
        QList<PickerRow> found;
        for (const KnowledgeDoc &doc : model->availableDocs.value())
            found.append({doc.id, doc.title, doc.category + u" · "_s + doc.updatedAt.value_or(QString()).left(10)});
        return found;
    };
    return pickerSheet(model,
        {text("选择资料库文档生成面经草稿", "Select Library Document for AI Story Draft"), u"doc.text"_s,
            text("暂无知识库文档", "No Library Documents"),
            text("请先在「资料库 → 文档」创建或保存面经笔记。", "Create or save a document in Library → Docs first.")},
        rows, model->showDocParsePicker, [=](const QString &id) { model->parseDocument(id); });
}

} // namespace

View aiDraftRow(StoryEditorModel *model)
{
    // A parse replaces the draft, so it must not begin while a save or another parse runs. canSave
    // covers both cases.
    const Flag idle = [=] { return model->canSave(); };
    return row(
        {
            secondaryButton(text("从录音 AI 生成草稿", "AI Draft from Recording"), u"waveform.badge.magnifyingglass"_s)
                .onClick([=] { model->openAudioPicker(); })
                .enabled(idle),
            secondaryButton(text("从资料库文档生成", "AI Draft from Library Doc"), u"doc.text.magnifyingglass"_s)
                .onClick([=] { model->openDocumentPicker(); })
                .enabled(idle),
            when(model->parsingSource,
                row({spinner(),
                        label(text("AI 正在整理脱敏面经草稿…", "AI generating scrubbed story draft…"))
                            .font(Theme::Type::small)
                            .color(Theme::muted)})
                    .spacing(Theme::Space::snug)),
            spacer(0),
        })
        .spacing(Theme::Space::small)
        .sheet(model->showAudioParsePicker, recordingPicker(model))
        .sheet(model->showDocParsePicker, documentPicker(model));
}
