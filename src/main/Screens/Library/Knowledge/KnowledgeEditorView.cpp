/*
 * Lays out the editor column for the open document and turns its clicks into calls on
 * KnowledgeModel. Apart from the header's measured size, the state is the model's: labels,
 * visibility and enabled states are lambdas or bindings that read it when they are evaluated, so
 * the views follow the model without being built again. Optional strips are wrapped together with
 * their dividers, so a hidden one leaves no line behind. The title field and the canvas are bound
 * to the draft, which is what a save sends.
 */
#include "Screens/Library/Knowledge/KnowledgeEditorView.h"

#include "Design/Kit.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Shared/AudioPlayerStrip.h"

using namespace ui;

namespace {

// Both looks are built from the same action, title and hold, and `compact` picks the one shown, so
// the wide and narrow headers cannot differ in what they do.
View headerAction(Flag compact, Text title, const QString &symbol, Action action, Flag held)
{
    const View full = secondaryButton(title, symbol).onClick(action).disabled(held);
    const View iconOnly = quietIconButton(symbol, title).onClick(action).disabled(held);
    return when(compact, iconOnly, full);
}

View headerActions(LibraryModel *model, Flag compact)
{
    KnowledgeModel *knowledge = &model->knowledge;
    // Covers both a page action and a card extraction, since the extraction does not set the
    // page's busy flag itself.
    const Flag held = [=] { return model->busy || knowledge->extractingCards; };
    const Text extractTitle =
        either(knowledge->extractingCards, text("提取中…", "Extracting…"), text("转成提问卡", "To Q&A Cards"));
    // The first two actions work on the stored document by its id; the last only shows or hides
    // the AI bar, and the edit starts from there.
    return group({
        headerAction(
            compact, extractTitle, u"rectangle.stack.badge.plus"_s, [=] { knowledge->extractCards(); }, held),
        headerAction(
            compact, text("去面经市场出售", "Sell Story"), u"sparkles.rectangle.stack"_s,
            [=] { knowledge->sellStory(); }, held),
        headerAction(
            compact, text("AI 改写", "AI Edit"), u"sparkles"_s, [=] { knowledge->showAIBar = !knowledge->showAIBar; },
            held),
    });
}

View header(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    // Written by readSize() on the finished bar and read by `compact`: the bar's own width decides
    // between words and icons, not the window's.
    const State<QSize> size;
    const Flag compact = [size] { return size().width() < Theme::Size::knowledgeHeaderWords; };
    // Extracting, selling, editing with AI and deleting need an id, so they are hidden until the
    // first save gives the draft one.
    const Flag isSaved = [=] { return knowledge->draft.id.value().has_value(); };
    // An empty category would leave the label blank, so a general name stands in; the stored
    // category is not changed.
    const Text categoryName = [=] {
        const QString category = knowledge->category;
        return category.isEmpty() ? text("知识库文档", "Knowledge Doc")() : category;
    };
    const View save =
        saveButton(model->busy).onClick([=] { knowledge->save(); }).enabled([=] { return knowledge->canSave(); });
    // Only raises the confirmation flag. The deletion itself is deleteOpenDocument(), which this
    // button does not call.
    const View remove = quietIconButton("trash", text("删除文档", "Delete Document"), true)
                            .onClick([=] { knowledge->confirmDelete = true; })
                            .disabled(model->busy);
    // The category has the lowest layout priority and a single line, so a long one gives way
    // before the buttons do.
    const View bar = row({
        label(categoryName).font(Theme::Type::small).color(Theme::muted).lineLimit(1).layoutPriority(-1),
        spacer(Theme::Space::snug),
        when(isSaved, headerActions(model, compact)),
        docViewModeBar(knowledge->draft.mode),
        save,
        when(isSaved, remove),
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { knowledge->close(); }),
    });
    // The size is read after fillWidth(), so it is the full width on offer. Measured on the
    // contents alone, switching to icons would change the very width that chose them.
    return bar.spacing(either(compact, Theme::Space::tight, Theme::Space::small))
        .padding(Theme::Space::large, 0)
        .height(Theme::Size::detailBar)
        .fillWidth()
        .readSize(size)
        .background(Theme::background);
}

View linkedAudio(KnowledgeModel *knowledge)
{
    const View caption = label(text("此文档关联原始面试录音，支持边听边校对。",
                                   "Linked to original interview audio for playback while editing."))
                             .font(Theme::Type::footnote)
                             .color(Theme::muted)
                             .lineLimit(1);
    // The model has one player for whichever document is open, so the key is a lambda that gives
    // the current recording. Toggling goes through the model, which supplies the repository that
    // the player needs.
    const View strip = audioPlayerStrip(&knowledge->player,
        {
            .key = [=] { return knowledge->linkedRecordingID(); },
            .toggle = [=] { knowledge->toggleLinkedAudio(); },
            .play = text("播放关联录音", "Play Recording"),
            .pause = text("暂停原声", "Pause Audio"),
            .idle = caption,
            .widestSlider = Theme::Size::knowledgeSlider,
            .rateMenu = false,
        });
    const View bar = row({
        strip.layoutPriority(-1),
        spacer(Theme::Space::snug),
        secondaryButton(text("查看录音", "Open Recording"), "waveform").onClick([=] { knowledge->openRecording(); }),
    });
    // The player's error has its own line under the controls, apart from the page's messages.
    const View content = column({
        bar.spacing(Theme::Space::control),
        noticeLine(knowledge->player.error, Theme::Type::small),
    });
    // The link is looked up in the listed copy of the document, so an unsaved document shows no
    // strip.
    const Flag isLinked = [=] { return !knowledge->linkedRecordingID().isEmpty(); };
    return when(isLinked,
        column({content.spacing(Theme::Space::snug)
                    .padding(Theme::Space::large, Theme::Space::small)
                    .fillWidth()
                    .background(Theme::subtle.opacity(0.65)),
            divider()}));
}

View aiEditBar(KnowledgeModel *knowledge)
{
    // Return in the field and the button beside it start the same edit.
    const FieldOptions options{
        .placeholder = text("输入 AI 改写指令，例如：精简成面试口述要点并补充案例…", "AI edit instruction…"),
        .plain = true,
        .onSubmit = [=] { knowledge->runAIEdit(); },
    };
    const View bar = row({
        icon("sparkles", Theme::Type::small).color(Theme::muted),
        textField(knowledge->aiInstruction, options).font(Theme::Type::callout).autofocus(),
        brandButton(either(knowledge->aiStreaming, text("改写中…", "Editing…"), text("执行改写", "Apply")))
            .onClick([=] { knowledge->runAIEdit(); })
            .enabled([=] { return knowledge->canRunAIEdit(); }),
    });
    // The flag alone is not enough: an edit needs a stored document, and canRunAIEdit() asks for
    // the id as well.
    const Flag shown = [=] { return knowledge->showAIBar && knowledge->draft.id.value().has_value(); };
    return when(shown,
        column({bar.spacing(Theme::Space::small)
                    .padding(Theme::Space::card, Theme::Space::small)
                    .fillWidth()
                    .background(Theme::listPane),
            divider()}));
}

View titleField(KnowledgeModel *knowledge)
{
    const FieldOptions options{.placeholder = text("输入文档标题…", "Document title…"), .plain = true};
    // The title can be typed in while previewing too; only the colour behind it follows the mode.
    const Flag previewing = [=] { return knowledge->draft.mode.value() == DocViewMode::preview; };
    return textField(knowledge->draft.title, options)
        .font(Theme::Type::title1, Weight::Semibold)
        .color(Theme::ink)
        .padding(Theme::Space::page, Theme::Space::section, Theme::Space::page, Theme::Space::control)
        .fillWidth()
        .background(either(previewing, Theme::background, Theme::surface));
}

} // namespace

View knowledgeEditor(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    // A binding, not a copy: what the canvas changes lands in the draft that store() reads.
    const Binding<QString> content = knowledge->draft.content;
    // The canvas alone fills, so it takes the height that the strips above leave or give back.
    return column({
        header(model),
        divider(),
        linkedAudio(knowledge),
        aiEditBar(knowledge),
        titleField(knowledge),
        documentCanvas(content, knowledge->draft.mode, knowledge->draft.title).fill(),
    });
}
