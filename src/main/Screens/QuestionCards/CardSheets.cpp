#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"

using namespace ui;

View cardEditorSheet(QuestionCardsModel *model)
{
    const Flag isNew = [=] { return !model->actions.isEditingCard(); };
    const Flag editsFlashcard = [=] { return model->actions.editingFlashcardID.value().has_value(); };
    const Flag canSave = [=] { return model->actions.canSaveCard(); };
    const View answer = textEditor(model->actions.formAnswer, {.plain = true, .minLines = 7})
                            .frame({.minHeight = 150})
                            .padding(6)
                            .desktopCard(Theme::Radius::control)
                            .accessibleName(text("答案", "Answer"));
    const View buttons = row(
        {
            when(isNew, secondaryButton(text("AI 生成答案并建卡", "AI Generate Answer")).enabled(canSave).onClick([=] {
                model->actions.aiGenerateCard();
            })),
            spacer(),
            secondaryButton(text("取消", "Cancel")).onClick([=] { model->actions.showCardSheet = false; }),
            brandButton(text("保存", "Save")).enabled(canSave).onClick([=] { model->actions.saveUnifiedCard(); }),
        })
                             .spacing(8);
    const View content = column({
        label(either(isNew, text("新建问答卡", "New Q&A Card"), text("编辑问答卡", "Edit Q&A Card")))
            .font(Theme::Type::title3, Weight::Semibold),
        dismissibleErrorBanner(model->sheetError),
        textField(model->actions.formQuestion, {.placeholder = text("输入面试问题…", "Interview Question")})
            .autofocus(),
        when(editsFlashcard,
            textField(model->actions.formCategory,
                {.placeholder = text("分类（如 system-design / behavioral）", "Category")})),
        label(text("我的回答 / 参考答案（可选，也可以直接让 AI 生成）",
                  "My Answer / Reference Answer (optional — or generate with AI)"))
            .font(Theme::Type::small)
            .color(Theme::muted),
        answer,
        buttons,
    });
    return content.spacing(12).padding(22).width(540).background(Theme::background);
}

View generateSetSheet(QuestionCardsModel *model)
{
    const Binding<int> count = model->actions.genPackCount;
    const Text countTitle = [=] {
        return text("生成题数：", "Question Count: ")() + QString::number(model->actions.genPackCount.value());
    };
    const View buttons =
        row({
                spacer(),
                secondaryButton(text("取消", "Cancel")).onClick([=] { model->actions.showGenerateSetSheet = false; }),
                brandButton(either(model->busy, text("生成中…", "Generating…"), text("开始生成", "Generate")))
                    .enabled([=] { return model->actions.canGeneratePack(); })
                    .onClick([=] { model->actions.generatePackSet(); }),
            })
            .spacing(8);
    const View content = column({
        label(text("AI 批量生成专题问答卡", "AI Generate Topic Q&A Set")).font(Theme::Type::title3, Weight::Semibold),
        dismissibleErrorBanner(model->sheetError),
        textField(model->actions.genPackTitle,
            {.placeholder = text(
                 "输入主题，如：大模型 RAG 架构高频面试题", "Topic, e.g., Distributed Systems High-Frequency Q&A…")})
            .autofocus(),
        stepper(count, CardActions::fewestPackQuestions, CardActions::mostPackQuestions, label(countTitle)),
        buttons,
    });
    return content.spacing(14).padding(22).width(460).background(Theme::background);
}
