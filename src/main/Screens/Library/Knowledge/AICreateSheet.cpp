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
    const View buttons = row({
        spacer(),
        secondaryButton(text("取消", "Cancel")).onClick([=] { knowledge->showAICreate = false; }),
        brandButton(either(knowledge->aiStreaming, text("生成中…", "Generating…"), text("开始生成", "Generate")))
            .onClick([=] { knowledge->runAICreate(); })
            .enabled([=] { return knowledge->canRunAICreate(); }),
    });
    const View content = column({
        label(text("AI 生成知识库文档", "AI Generate Knowledge Doc")).font(Theme::Type::title3, Weight::Semibold),
        dismissibleErrorBanner(knowledge->aiCreateError),
        textField(knowledge->aiTopic, options).autofocus(),
        buttons.spacing(8),
    });
    return content.spacing(14).padding(22).width(480).background(Theme::background);
}
