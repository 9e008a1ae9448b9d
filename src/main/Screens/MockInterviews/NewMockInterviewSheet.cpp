/*
 * Lays out the form for a new mock interview and binds each control to a property of its model.
 * The pickers store the `value` of an option, which `input` later sends, and show its label.
 * Options for type, persona and role are fixed here, while those for jobs and resumes are read
 * from the lists that the page lends to the model. Only the start button reaches the service,
 * through `create`.
 */
#include "Screens/MockInterviews/NewMockInterviewSheet.h"

#include "Design/Kit.h"
#include "Screens/MockInterviews/InterviewLabels.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

// `value` is the code sent to the service and must stay as it is in both languages; only `label`
// is worded for the user.
struct Choice {
    QString value;
    Phrase label;
};

Options optionsFrom(QList<Choice> choices)
{
    // The list is captured by copy, so the options don't depend on the argument's lifetime.
    return [choices] {
        QList<Option> options;
        for (const Choice &choice : choices)
            options.append({choice.value, choice.label});
        return options;
    };
}

// The model starts at `general`, so that value has to stay among these for the picker to have a
// matching option. The same goes for `friendly` and `business` in the lists below.
const QList<Choice> &typeChoices()
{
    static const QList<Choice> choices{
        {u"general"_s, text("综合面试", "General")},
        {u"behavioral"_s, text("行为面", "Behavioral")},
        {u"technical"_s, text("技术面", "Technical")},
        {u"system_design"_s, text("系统设计", "System Design")},
    };
    return choices;
}

const QList<Choice> &personaChoices()
{
    static const QList<Choice> choices{
        {u"friendly"_s, text("温和引导", "Friendly")},
        {u"strict"_s, text("严格深挖", "Strict / Deep-Dive")},
        {u"calm"_s, text("冷静专业", "Calm & Professional")},
    };
    return choices;
}

Options roleOptions()
{
    return [] {
        QList<Option> options;
        // The label is looked up when the phrase is worded, not when the options are built, so it
        // isn't tied to the language of that moment.
        for (const QString &value : {u"business"_s, u"leader"_s, u"cross"_s, u"hr"_s})
            options.append({value, Phrase([value] { return interviewRoleLabel(value); })});
        return options;
    };
}

Options jobOptions(NewMockInterviewModel *model)
{
    // The list is read inside the closure, so options built after a load has finished include the
    // new jobs. The first option has an empty id, which `input` turns into no job at all.
    return [=] {
        QList<Option> options{{QString(), text("不指定", "None")}};
        for (const Job &job : model->choices.jobs->value())
            options.append({job.id, verbatim(job.company + u" · "_s + job.title)});
        return options;
    };
}

Options resumeOptions(NewMockInterviewModel *model)
{
    return [=] {
        QList<Option> options{{QString(), text("自动选择", "Auto")}};
        for (const Resume &resume : model->choices.resumes->value())
            options.append({resume.id, verbatim(resume.title)});
        return options;
    };
}

View field(const Phrase &caption, View control)
{
    return captioned(caption, std::move(control)).fillWidth();
}

View form(NewMockInterviewModel *model)
{
    const View kinds = row({
        field(text("面试类型", "Interview Type"), picker(optionsFrom(typeChoices()), model->type)),
        field(text("面试官风格", "Interviewer Style"), picker(optionsFrom(personaChoices()), model->persona)),
        field(text("面试轮次角色", "Interviewer Role"), picker(roleOptions(), model->role)),
    });
    const View material = row({
        field(text("关联岗位", "Job"), picker(jobOptions(model), model->jobID)),
        field(text("使用简历", "Resume"), picker(resumeOptions(model), model->resumeID)),
    });
    const View topic = field(text("目标岗位 / 面试主题（可选）", "Target Role / Topic (Optional)"),
        textField(model->targetTopic,
            {.placeholder = text("例如：高级后端工程师 / 产品经理", "e.g., Senior Backend Engineer")}));
    const View instructions = field(text("补充要求（可选）", "Custom Instructions (Optional)"),
        textField(model->customPrompt,
            {.placeholder = text("如：重点考察高并发系统设计与项目复盘",
                 "e.g., Focus on distributed systems and project trade-offs")}));
    return column({kinds.spacing(Theme::Space::medium), material.spacing(Theme::Space::medium), topic, instructions})
        .spacing(Theme::Space::control);
}

View newMockInterview(NewMockInterviewModel *model)
{
    const View cancel = secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); });
    // While the request runs, the button changes its wording and is disabled. Cancel stays
    // enabled, so the sheet can be closed without stopping the creation.
    const View start = brandButton(either(model->busy, text("创建中…", "Starting…"), text("开始面试", "Start")))
                           .disabled(model->busy)
                           .onClick([=] { model->create(); });
    return sheetFrame(
        {
            .title = text("新建文字模拟面试", "New Mock Interview"),
            .errors = {{BannerKind::error, model->error}},
            .footer = {cancel, start},
            .width = Theme::Size::Sheet::medium,
        },
        form(model));
}

} // namespace

View newMockInterviewSheet(Workspace &app, Action dismiss, NewMockInterviewModel::Choices choices,
    std::function<void(const InterviewSession &)> onCreated)
{
    // The arguments after the view function are those of the `NewMockInterviewModel` constructor,
    // in its order.
    return withModel(newMockInterview, app, std::move(dismiss), choices, std::move(onCreated));
}
