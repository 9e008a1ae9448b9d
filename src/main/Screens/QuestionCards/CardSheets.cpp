/*
 * Lays out the sheet that writes or edits a card and the one that orders a question set. Neither
 * keeps input of its own: the fields are bound to properties of the model's actions, and titles
 * and buttons read the same properties through functions. Confirming calls an action, which closes
 * the sheet once the service has answered; a failed request leaves it open with the input and
 * shows `sheetError`. The functions hold `model` as a plain pointer, so it must outlive the views.
 */
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

View cardEditorSheet(QuestionCardsModel *model)
{
    const Flag isNew = [=] { return !model->actions.isEditingCard(); };
    // The category field is offered for flash cards alone, because `saveCard` sends no category
    // when it creates or updates a question card.
    const Flag editsFlashcard = [=] { return model->actions.editingFlashcardID.value().has_value(); };
    const Flag canSave = [=] { return model->actions.canSaveCard(); };
    const View answer = textEditor(model->actions.formAnswer, {.plain = true, .minLines = 7})
                            .frame({.minHeight = Theme::Size::answerEditor})
                            .padding(Theme::Space::snug)
                            .desktopCard(Theme::Radius::control)
                            .accessibleName(text("答案", "Answer"));
    const View form = column({
        textField(model->actions.formQuestion, {.placeholder = text("输入面试问题…", "Interview Question")})
            .autofocus(),
        when(editsFlashcard,
            textField(model->actions.formCategory,
                {.placeholder = text("分类（如 system-design / behavioral）", "Category")})),
        captioned(text("我的回答 / 参考答案（可选，也可以直接让 AI 生成）",
                      "My Answer / Reference Answer (optional — or generate with AI)"),
            answer),
    });
    return sheetFrame(
        {
            .title = either(isNew, text("新建问答卡", "New Q&A Card"), text("编辑问答卡", "Edit Q&A Card")),
            .errors = {{BannerKind::error, model->sheetError}},
            .footer = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->actions.showCardSheet = false; }),
                brandButton(text("保存", "Save")).enabled(canSave).onClick([=] { model->actions.saveUnifiedCard(); })},
            .footerLead = when(
                isNew, secondaryButton(text("AI 生成答案并建卡", "AI Generate Answer")).enabled(canSave).onClick([=] {
                    model->actions.aiGenerateCard();
                })),
            .width = Theme::Size::Sheet::form,
        },
        form.spacing(Theme::Space::medium));
}

View generateSetSheet(QuestionCardsModel *model)
{
    const Binding<int> count = model->actions.genPackCount;
    // The title is a function, so the number follows the stepper; a text built once would stay at
    // the first count, such as 8.
    const Text countTitle = [=] {
        return text("生成题数：", "Question Count: ")() + QString::number(model->actions.genPackCount.value());
    };
    const View form = column({
        textField(model->actions.genPackTitle,
            {.placeholder = text(
                 "输入主题，如：大模型 RAG 架构高频面试题", "Topic, e.g., Distributed Systems High-Frequency Q&A…")})
            .autofocus(),
        stepper(count, CardActions::fewestPackQuestions, CardActions::mostPackQuestions, label(countTitle)),
    });
    // `canGeneratePack` is false while `busy` is set, so the button is disabled for as long as it
    // reads "Generating…".
    return sheetFrame(
        {
            .title = text("AI 批量生成专题问答卡", "AI Generate Topic Q&A Set"),
            .errors = {{BannerKind::error, model->sheetError}},
            .footer = {secondaryButton(text("取消", "Cancel")).onClick([=] {
                           // This just closes the sheet: a request already started is not
                           // cancelled.
                           model->actions.showGenerateSetSheet = false;
                       }),
                brandButton(either(model->busy, text("生成中…", "Generating…"), text("开始生成", "Generate")))
                    .enabled([=] { return model->actions.canGeneratePack(); })
                    .onClick([=] { model->actions.generatePackSet(); })},
            .width = Theme::Size::Sheet::narrow,
        },
        form.spacing(Theme::Space::card));
}
