/*
 * Asks for a topic and starts the AI writing. Submitting the field and pressing the button both
 * call runAICreate(), which tests canRunAICreate() itself, so the keyboard cannot start what the
 * disabled button forbids.
 */
#include "Screens/Library/Knowledge/AICreateSheet.h"

#include "Design/Kit.h"
#include "Screens/Library/LibraryModel.h"

using namespace ui;

View aiCreateSheet(LibraryModel *model)
{
    KnowledgeModel *knowledge = &model->knowledge;
    const FieldOptions options{
        .placeholder = text("输入主题，例如：Redis 分布式锁与缓存穿透面试考点", "Enter topic…"),
        .onSubmit = [=] { knowledge->runAICreate(); },
    };
    // Cancel only hides the sheet: a stream already under way goes on, and its document is still
    // saved and selected.
    return sheetFrame(
        {
            .title = text("AI 生成知识库文档", "AI Generate Knowledge Doc"),
            .errors = {{BannerKind::error, knowledge->aiCreateError}},
            .footer = {secondaryButton(text("取消", "Cancel")).onClick([=] { knowledge->showAICreate = false; }),
                brandButton(
                    either(knowledge->aiStreaming, text("生成中…", "Generating…"), text("开始生成", "Generate")))
                    .onClick([=] { knowledge->runAICreate(); })
                    .enabled([=] { return knowledge->canRunAICreate(); })},
            .width = Theme::Size::Sheet::small,
        },
        textField(knowledge->aiTopic, options).autofocus());
}
