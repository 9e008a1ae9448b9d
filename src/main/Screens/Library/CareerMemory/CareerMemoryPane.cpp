/*
 * Puts a one-line header, with the version and the view mode switch, over a canvas bound to the
 * model's draft. The caption and the loading test are lambdas that read the model whenever they
 * are evaluated, through a pointer that must stay valid as long as the view.
 */
#include "Screens/Library/CareerMemory/CareerMemoryPane.h"

#include "Design/Kit.h"
#include "Screens/Library/LibraryModel.h"

using namespace ui;

View careerMemoryPane(LibraryModel *model)
{
    CareerMemoryModel *memory = &model->memory;
    const Text caption = [=] {
        return text("版本 v%1 · 实时面试与 AI 对话会自动检索此处的完整经历与数据事实",
            "v%1 · Indexed automatically by Live Prompt & AI Copilot")
            .arg(memory->memory.value().version)();
    };
    const View header = row({
        label(caption).font(Theme::Type::small).color(Theme::muted).lineLimit(1).layoutPriority(-1),
        spacer(),
        docViewModeBar(memory->mode),
    });
    const Binding<QString> draft = memory->draft;
    const Text placeholder = text(
        "用 Markdown 记录你的工作经历、项目与数据事实…", "Write your experience, projects and results in Markdown…");
    // Until the first reply there is nothing to edit.
    const Flag isFirstLoad = [=] {
        // All three conditions are needed: a later reload keeps the canvas because the version is
        // no longer 0, a failed first load gives up the spinner when loading ends, and a draft
        // already begun is never covered.
        return model->loading && memory->memory.value().version == 0 && memory->draft.value().isEmpty();
    };
    return column({
        header.spacing(Theme::Space::small).padding(Theme::Space::page, 0, Theme::Space::page, Theme::Space::control),
        when(isFirstLoad, spinner().fill().background(Theme::surface),
            documentCanvas(draft, memory->mode, text("工作回忆录", "Career Memory"), placeholder).fill()),
    });
}
