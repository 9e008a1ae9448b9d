/*
 * Builds the editor sheet: its actions and error banner, the AI draft row with the notice of the
 * last parse, the form, and the question import sheet that opens over it. The fields are bound to
 * the model's draft, so a save has nothing to collect from the views. Titles, enabled states and
 * options are functions of the model and follow it as it changes.
 */
#include "Screens/Stories/Editor/StoryEditorSheet.h"

#include "Core/Observation.h"
#include "Design/Kit.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/QuestionImport/QuestionImportSheet.h"

using namespace ui;

namespace {

// The pointer to member picks the text to edit, so one helper serves the draft's plain text fields
// and its two choosers of words.
Binding<QString> field(StoryEditorModel *model, QString StoryDraft::*member)
{
    return ui::member(model->draft, member);
}

View textRow(StoryEditorModel *model, QList<std::pair<Phrase, QString StoryDraft::*>> fields)
{
    Views views;
    for (const auto &[placeholder, member] : fields)
        views.push_back(textField(field(model, member), {.placeholder = placeholder}).fillWidth());
    return row(views).spacing(Theme::Space::control);
}

View chooser(const Phrase &caption, Options options, Binding<QString> selection)
{
    return column({label(caption).font(Theme::Type::footnote).color(Theme::muted), picker(options, selection)})
        .spacing(Theme::Space::tight)
        .fillWidth();
}

// The draft stores the id, and the text beside it is only for display. A caption can change
// freely, but with a changed id the stories that hold the old one would match no option.
Options kindOptions()
{
    return [] {
        return QList<Option>{{u"intern"_s, text("实习", "Intern")}, {u"graduate"_s, text("校招", "Graduate")},
            {u"experienced"_s, text("社招", "Experienced")}};
    };
}

// The ids are stored in the draft here too, under the same rule as the kinds.
Options outcomeOptions()
{
    return [] {
        return QList<Option>{{u"offer"_s, text("收到 Offer", "Offer")}, {u"waiting"_s, text("等待结果", "Waiting")},
            {u"declined"_s, text("未通过", "Declined")}, {u"undisclosed"_s, text("暂不公开", "Undisclosed")}};
    };
}

View choosers(StoryEditorModel *model)
{
    // The picker works with text ids, so a price travels as its digits in cents: 299 has the id
    // "299" and reads "$2.99", and 0 reads "Free". As a function it also picks up tiers that
    // arrive from the catalogue after the sheet has opened.
    const Options prices = [=] {
        QList<Option> options;
        for (const qint64 cents : model->availablePriceTiers())
            options.append({QString::number(cents),
                cents == 0 ? text("免费", "Free") : verbatim(QString::asprintf("$%.2f", double(cents) / 100))});
        return options;
    };
    const Binding<QString> price{[=] { return QString::number(model->draft.value().priceCents); },
        [=](const QString &id) {
            // Turns the id back into cents. toLongLong gives 0 for text that is not a number, but
            // the options above carry digits only.
            modify(model->draft, [&](StoryDraft &draft) { draft.priceCents = id.toLongLong(); });
        }};
    return row({
                   chooser(text("招聘类型", "Type"), kindOptions(), field(model, &StoryDraft::kind)),
                   chooser(text("面试结果", "Outcome"), outcomeOptions(), field(model, &StoryDraft::outcome)),
                   chooser(text("定价档位", "Price Tier"), prices, price),
               })
        .spacing(Theme::Space::medium);
}

View form(StoryEditorModel *model)
{
    // With nine rounds the button still adds the tenth, then it goes away. It returns once a round
    // is removed.
    const Flag roomForRound = [=] { return model->draft.value().rounds.size() < StoryEditorModel::mostRounds; };
    const View reflection =
        textEditor(ui::member(model->draft, &StoryDraft::reflection), {.plain = true, .minLines = 4})
            .font(Theme::Type::body)
            .minHeight(Theme::Size::reflectionEditor)
            .padding(Theme::Space::snug)
            .desktopCard(Theme::Radius::control)
            .accessibleName(text("整体复盘", "Reflection"));
    // The checkbox at the end governs submission alone: canSubmit reads it and canSave does not,
    // so a draft can be saved with it cleared.
    const View content = column({
        textRow(
            model, {{text("标题", "Title"), &StoryDraft::title}, {text("作者署名", "Author"), &StoryDraft::author}}),
        textRow(model,
            {{text("公司", "Company"), &StoryDraft::company}, {text("岗位", "Role"), &StoryDraft::role},
                {text("城市", "Location"), &StoryDraft::location},
                {text("月份 (YYYY-MM)", "YYYY-MM"), &StoryDraft::month}}),
        choosers(model),
        textField(field(model, &StoryDraft::preview), {.placeholder = text("简介预览", "Preview summary")}),
        roundsEditor(model),
        when(roomForRound, secondaryButton(text("+ 添加面试轮次", "+ Add Round")).onClick([=] { model->addRound(); })),
        label(text("整体复盘", "Reflection")).font(Theme::Type::small).color(Theme::muted),
        reflection,
        checkbox(model->rightsConfirmed,
            label(text("确认本面经为本人亲历原创，不含保密题库或侵权内容",
                      "I confirm this story is my own firsthand experience."))
                .font(Theme::Type::small)),
    });
    return content.spacing(Theme::Space::medium);
}

// The notice stays until it is dismissed here or the next parse clears it. Both set an empty
// phrase, which hides the row.
View noticeRow(StoryEditorModel *model)
{
    const View notice = row({
                                icon("sparkles").color(Theme::muted),
                                label(model->parseNotice).font(Theme::Type::small).color(Theme::ink),
                                spacer(Theme::Space::small),
                                dismissButton().onClick([=] { model->parseNotice = Phrase(); }),
                            })
                            .spacing(Theme::Space::small)
                            .padding(Theme::Space::medium, Theme::Space::small)
                            .background(Theme::subtle, Theme::Radius::control);
    return when(notEmpty(model->parseNotice), notice);
}

View editorPage(StoryEditorModel *model)
{
    // Follows storyID rather than the input. If a new story is saved but its submission fails, the
    // open sheet changes its title to "Edit Story".
    const Flag isNew = [=] { return !model->storyID.value().has_value(); };
    const View page = sheetFrame(
        {
            .title = either(isNew, text("撰写新面经", "New Story"), text("编辑面经", "Edit Story")),
            .actions = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
                secondaryButton(text("存草稿", "Save Draft")).onClick([=] { model->saveOnly(); }).enabled([=] {
                    return model->canSave();
                }),
                brandButton(text("保存并提交审核", "Save & Submit"))
                    .onClick([=] { model->saveAndSubmit(); })
                    .enabled([=] { return model->canSubmit(); })},
            .errors = {{BannerKind::error, model->error}},
            .lead = column({aiDraftRow(model), noticeRow(model)}).spacing(Theme::Space::card),
            .width = Theme::Size::storyEditor,
            .height = Theme::Size::storyEditorHeight,
            .scrolls = true,
        },
        form(model));
    // The import sheet is open as long as importTarget holds a round. Its close handler clears the
    // target, and that is what closes it.
    return page.sheet(presence(model->importTarget), [=]() -> View {
        // No target becomes -1, which the check below turns away along with a round that no longer
        // exists.
        const qsizetype round = model->importTarget.value().value_or(-1);
        // This refers into the draft, so it serves only while the sheet is being built. The import
        // handler keeps the round's number instead, and insertImported checks that number again.
        const QList<StoryRound> &rounds = model->draft.value().rounds;
        if (round < 0 || round >= rounds.size())
            return View();
        return questionImportSheet(
            model->app, int(rounds[round].availableSlots()), model->existingPrompts(),
            [=](const QStringList &prompts) { model->insertImported(round, prompts); },
            [=] { model->importTarget = std::nullopt; });
    });
}

} // namespace

View storyEditorSheet(
    Workspace &app, StoryEditorInput input, std::function<void()> dismiss, std::function<void()> onSaved)
{
    // The arguments after the page follow the order of the model's constructor, where dismiss
    // comes before the input, unlike in this function's own parameters.
    return withModel(editorPage, app, std::move(dismiss), std::move(input), std::move(onSaved));
}
