/*
 * Builds the two small panels that edit a recording's labels. The tag panel acts at once: each
 * click goes through the model, and the ticks are read back from its tag store. The speaker panel
 * instead edits two properties of the model, which are passed to saveSpeakerRoles() when the user
 * presses Save.
 */
#include "Screens/Recordings/RecordingPopovers.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Recordings/RecordingsModel.h"

using namespace ui;

namespace {

// The id is taken by value and `tag` is copied by the closures, because both are needed at clicks
// long after this function has returned. `chosen` asks the store each time, so icon, weight and
// background change together after a toggle.
View tagRow(RecordingsModel *model, QString recordingID, const QString &tag)
{
    const Flag chosen = [=] { return model->tagStore.tags(recordingID).contains(tag); };
    const View content = row({
        icon(Text([=] { return chosen() ? u"checkmark.circle.fill"_s : u"circle"_s; }), Theme::Type::body)
            .color(either(chosen, Theme::ink, Theme::muted)),
        label(RecordingTagStore::displayName(tag))
            .font(Theme::Type::callout, either(chosen, Weight::Semibold, Weight::Regular))
            .color(Theme::ink),
        spacer(),
    });
    return content.spacing(Theme::Space::small)
        .padding(Theme::Space::small, Theme::Space::snug)
        .fillWidth()
        .background(
            either(chosen, Theme::subtle, Theme::clear.onHover(Theme::subtle.opacity(0.6))), Theme::Radius::control)
        .onClick([=] { model->toggleTag(tag, recordingID); })
        .selected(chosen);
}

Options roleOptions()
{
    return [] {
        // The first text of each option is the value written to the role property; the second is
        // only what the user reads, so it may change with the language.
        return QList<Option>{
            {u"interviewer"_s, text("面试官", "Interviewer")},
            {u"candidate"_s, text("我（候选人）", "Candidate (Me)")},
        };
    };
}

// `role` is a reference to the model's own property: the picker changes it directly, with no copy
// to hand back.
View speakerRow(Text title, QProperty<QString> &role)
{
    return row(
        {label(title).font(Theme::Type::small), spacer(), picker(roleOptions(), role).width(Theme::Size::rolePicker)});
}

} // namespace

View recordingTagPopover(RecordingsModel *model, QString recordingID)
{
    // A closure, so the rows can follow the model's tags while the panel is open, for example
    // after a tag is added below.
    const auto tags = [=] { return model->availableTags(); };
    // Judged on the trimmed draft, so a draft of three spaces leaves the button disabled.
    const Flag canAdd = [=] { return !trimmed(model->customTagDraft.value()).isEmpty(); };
    const auto add = [=] { model->addCustomTag(recordingID); };
    const View custom = row({
        textField(model->customTagDraft, {.placeholder = text("自定义标签…", "Custom tag…"), .onSubmit = add})
            .font(Theme::Type::small)
            .fillWidth(),
        secondaryButton(text("添加", "Add")).onClick(add).enabled(canAdd),
    });
    const View content = column({
        label(text("录音标签", "Recording Tags")).font(Theme::Type::callout, Weight::Semibold).color(Theme::ink),
        column({forEach(tags, [=](const QString &tag) { return tagRow(model, recordingID, tag); })})
            .spacing(Theme::Space::tight),
        divider(),
        custom.spacing(Theme::Space::snug),
    });
    return content.spacing(Theme::Space::control).padding(Theme::Space::card).width(Theme::Size::narrowPanel);
}

View speakerRolesPopover(RecordingsModel *model)
{
    // The save handler looks up the selected recording when clicked and does nothing if there is
    // none. The button is disabled while the model is busy, so a second click cannot start another
    // save during the first.
    const View buttons = row({
        secondaryButton(text("互换角色", "Swap")).onClick([=] { model->swapSpeakerRoles(); }),
        spacer(),
        saveButton(model->busy)
            .onClick([=] {
                if (const auto recording = model->selectedRecording())
                    model->saveSpeakerRoles(*recording);
            })
            .disabled(model->busy),
    });
    const View content = column({
        label(text("说话人角色标注", "Speaker Role Labels"))
            .font(Theme::Type::body, Weight::Semibold)
            .color(Theme::ink),
        label(text("标注后将自动同步更新逐字稿与整理稿中的角色名称。",
                  "Updating roles refreshes speaker labels in the transcript and notes."))
            .font(Theme::Type::footnote)
            .color(Theme::muted),
        speakerRow(text("说话人 1", "Speaker 1"), model->speakerRole1),
        speakerRow(text("说话人 2", "Speaker 2"), model->speakerRole2),
        buttons.spacing(Theme::Space::small),
    });
    return content.spacing(Theme::Space::medium).padding(Theme::Space::card).width(Theme::Size::smallPanel);
}
