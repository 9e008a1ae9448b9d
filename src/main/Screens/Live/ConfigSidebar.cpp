/*
 * Lays out the choices for an interview as captioned sections and writes them to the workspace.
 * Job and resume are picked in dropdowns that are disabled when the model says that material can't
 * be chosen; mode and recording are locked while the workspace is streaming; the answer style has
 * no lock here. The words that describe a setting are computed from the same workspace property
 * that its control changes, so the two stay in step. The header and the session footer sit outside
 * the scrolled part.
 */
#include "Screens/Live/ConfigSidebar.h"

#include "Design/Kit.h"
#include "Screens/Live/AnswerStyleSlider.h"
#include "Screens/Live/LiveDropdownSelector.h"
#include "Screens/Live/LiveModel.h"
#include "Screens/Live/SessionFooter.h"

using namespace ui;

namespace {

View caption(Phrase words)
{
    return label(std::move(words)).font(Theme::Type::small, Weight::Semibold).color(Theme::muted);
}

// Takes a Text, not a Phrase as caption does, since the words may depend on a setting, as in the
// mode and recording sections.
View explanation(Text words)
{
    return label(std::move(words))
        .font(Theme::Type::footnote)
        .color(Theme::muted)
        .lineSpacing(Theme::Type::explanationLines);
}

View card(const View &content, int padding)
{
    return content.fillWidth().padding(padding).desktopCard(Theme::Radius::card);
}

/// A card under its caption and, across from that, the current value.
View section(Phrase name, const View &value, const View &content)
{
    // The limit of one line applies to the caption row, not to the content. The value may be an
    // empty View, as the mode section passes.
    return column({row({caption(std::move(name)), spacer(Theme::Space::small), value}).lineLimit(1), content})
        .spacing(Theme::Space::control);
}

/// Dimmed less than other disabled controls: what was chosen stays worth reading.
View lockedDuringSession(Workspace &app, const View &control)
{
    // Callers pass the control alone, so the explanation under it keeps its full strength during a
    // session.
    return control.disabled(app.streaming).opacity(either(app.streaming, 0.55, 1.0));
}

View header(Workspace &app)
{
    const View title = label(text("面试配置", "Configuration"))
                           .font(Theme::Type::headline, Weight::Semibold)
                           .color(Theme::ink)
                           .role(Role::Heading);
    const View refresh = quietIconButton("arrow.clockwise", text("刷新岗位与简历", "Refresh options"));
    return row({title, spacer(), refresh.onClick([&app] { app.startRefresh(); })})
        .padding(Theme::Space::pane, 0)
        .height(Theme::Size::liveBar);
}

View jobSelector(LiveModel *model)
{
    Workspace &app = model->app;
    const Phrase anyJob = text("不限职位", "Any Job");
    // Empty where offeredJob gives null for the current choice, which has to be checked before the
    // label is read.
    const auto chosenLabel = [&app] {
        const Choices::Job *job = app.offeredJob(app.job);
        return job ? job->label() : QString();
    };
    // Built from the workspace's options as they are when called, so the list isn't fixed with the
    // view. The first entry has no id and stands for no particular job.
    const auto options = [&app, anyJob] {
        QList<Option> all{{.label = anyJob}};
        // A job without a title shows its label() instead, and one without a company gets an empty
        // detail.
        for (const Choices::Job &job : app.options.value().jobs)
            all.append({.id = job.id,
                .label = verbatim(job.title.value_or(job.label())),
                .detail = verbatim(job.company.value_or(QString()))});
        return all;
    };
    // The choice goes through chooseJob, whereas the resume selector assigns its property
    // directly. Writing app.job here instead would skip whatever else chooseJob does.
    return liveDropdownSelector({
        .icon = "briefcase",
        .selectedLabel = chosenLabel,
        .placeholder = anyJob,
        .options = options,
        .selectedID = app.job,
        .disabled = [=] { return !model->canChooseMaterial(); },
        .onSelect = [&app](const QString &id) { app.chooseJob(id); },
    });
}

View resumeSelector(LiveModel *model)
{
    Workspace &app = model->app;
    const Phrase autoResume = text("自动选择简历", "Auto Resume");
    // As with the job, a null result gives an empty title beside the placeholder.
    const auto chosenTitle = [&app] {
        const Choices::Resume *resume = app.offeredResume(app.resume);
        return resume ? resume->title : QString();
    };
    // Starts with the automatic choice, which has no id, so the list is never empty, even while no
    // resume is offered.
    const auto options = [&app, autoResume] {
        QList<Option> all{{.label = autoResume}};
        for (const Choices::Resume &resume : app.options.value().resumes)
            all.append({resume.id, verbatim(resume.title)});
        return all;
    };
    return liveDropdownSelector({
        .icon = "doc.text",
        .selectedLabel = chosenTitle,
        .placeholder = autoResume,
        .options = options,
        .selectedID = app.resume,
        .disabled = [=] { return !model->canChooseMaterial(); },
        .onSelect = [&app](const QString &id) { app.resume = id; },
    });
}

// Changes the workspace's section and leaves the library's tab as it is.
View libraryLink(Workspace &app)
{
    return row({label(text("管理简历与回忆录", "Manage Resumes & Memory")), icon("arrow.right", Theme::Type::tiny)})
        .spacing(Theme::Space::tight)
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::accentInk.onHover(Theme::muted))
        .onClick([&app] { app.goTo(WorkspaceSection::library); })
        .role(Role::Link)
        .padding(0, Theme::Space::nudge, 0, 0);
}

View materialSection(LiveModel *model)
{
    const View job = column({caption(text("目标岗位", "Target Job")), jobSelector(model)}).spacing(Theme::Space::snug);
    const View resume =
        column({caption(text("使用简历", "Resume")), resumeSelector(model)}).spacing(Theme::Space::snug);
    return column({job, resume, libraryLink(model->app)}).spacing(Theme::Space::card);
}

View modeSection(Workspace &app)
{
    // The options are identified by the bool itself: optionId(true) is the online mode, matching
    // the property that choice(app.online) binds.
    const Options modes = [] {
        return QList<Option>{
            {optionId(true), text("线上面试", "Online"), "headphones"},
            {optionId(false), text("面对面面试", "Face-to-Face"), "person.2"},
        };
    };
    const Text about = either(app.online,
        text("自动分离会议系统声音与麦克风，精准区分面试官与你的发言。",
            "Automatically separates system audio and mic to distinguish you and the interviewer."),
        text("仅采集麦克风并启用说话人分离；开始后可在文字记录中一键标记谁是你或面试官。",
            "Uses microphone with speaker diarization; label who is Me or Interviewer inline in the transcript."));
    const View content = column({lockedDuringSession(app, segmented(modes, choice(app.online))), explanation(about)});
    return section(
        text("面试场景", "Interview Mode"), {}, card(content.spacing(Theme::Space::small), Theme::Space::medium));
}

View recordingSection(Workspace &app)
{
    // Read by the status word, the colours and the explanation alike, so that they can't disagree;
    // the toggle changes the property behind it.
    const Flag isOn = app.recordAudio;
    const View state = label(either(isOn, text("已开启", "On"), text("已关闭", "Off")))
                           .font(Theme::Type::small, Weight::Semibold)
                           .color(either(isOn, Theme::ink, Theme::muted));
    const View switchTitle = row({
        icon("record.circle")
            .font(Theme::Type::emphasis, Weight::Medium)
            .color(either(isOn, Theme::danger, Theme::muted)),
        label(text("提词时同步录音", "Record While Prompting"))
            .font(Theme::Type::body, Weight::Medium)
            .color(Theme::ink),
    });
    const Text about = either(isOn,
        text("开启提词时将同步录制面试官与你的双端音频，结束后自动上传至「资料库 → 录音」"
             "并打上「面试记录」标签，同时生成纪要与问答复盘。",
            "Records both interviewer and mic audio while live, saves it to Library → Recordings tagged as Interview "
            "Record, and generates notes & Q&A."),
        text("仅进行实时提词，不保存本次录音。", "Live prompt only; no interview audio is saved."));
    const View content =
        column({lockedDuringSession(app, toggle(app.recordAudio, switchTitle.spacing(Theme::Space::snug))),
            explanation(about)});
    return section(text("自动保存面试记录", "Auto-Save Recording"), state,
        card(content.spacing(Theme::Space::small), Theme::Space::card));
}

View answerStyleSection(Workspace &app)
{
    // The lambda reads app.answerStyle when it is called; a title taken once here would keep the
    // name of the style chosen at that time.
    const View name = label([&app] { return title(app.answerStyle)(); })
                          .font(Theme::Type::callout, Weight::Semibold)
                          .color(Theme::ink);
    const View content = column({
        answerStyleDraggableSlider(app.answerStyle),
        explanation([&app] { return detailOf(app.answerStyle)(); }),
    });
    return section(
        text("回答策略", "Answer Style"), name, card(content.spacing(Theme::Space::control), Theme::Space::card));
}

} // namespace

View configSidebar(LiveModel *model)
{
    Workspace &app = model->app;
    const View sections =
        column({materialSection(model), modeSection(app), recordingSection(app), answerStyleSection(app)});
    // The padding belongs to the sections inside the scroll, so it moves with them and leaves the
    // scroll itself the full width.
    const View choices = scroll(sections.spacing(Theme::Space::page)
            .padding(Theme::Space::pane, Theme::Space::snug, Theme::Space::pane, Theme::Space::pane));
    return column({header(app), choices, divider(Theme::border.opacity(0.45)), sessionFooter(model)})
        .background(Theme::listPane);
}
