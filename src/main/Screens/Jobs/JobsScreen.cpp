/*
 * Assembles the jobs page: header, mode bar, error banners, the pane of the chosen mode, and the
 * sheets and dialog above them. The mode yields the pane together with its header actions, which
 * are then placed apart, the actions in the header and the content below. The editor, the study
 * material and the delete question are open while their model property holds a value, so setting
 * it opens them from anywhere; the closing handlers given to the two sheets clear it again.
 */
#include "Screens/Jobs/JobsScreen.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/CareerTools/CareerToolsScreen.h"
#include "Screens/Jobs/Editor/JobEditorSheet.h"
#include "Screens/Jobs/JobList.h"
#include "Screens/Jobs/JobsModel.h"
#include "Screens/Jobs/Study/CapabilityStudySheet.h"
#include "Screens/Rubric/RubricEditorSheet.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

Options modeOptions()
{
    return optionsOf({JobsMode::mine, JobsMode::offers, JobsMode::goal}, [](JobsMode mode) -> Phrase {
        switch (mode) {
        case JobsMode::mine:
            return DesktopL10n::text(u"jobs.mine"_s, text("我的", "My Jobs"));
        case JobsMode::offers:
            return text("Offer 对比", "Offers");
        case JobsMode::goal:
            return text("求职目标", "Career Goal");
        }
        // Each mode returns above. A new one needs a case in both switches of this file and a
        // place in the list of options, because reaching this line is undefined behaviour.
        Q_UNREACHABLE();
    });
}

/// The mode's pane, with the action before Refresh in the header: the user's jobs, or the offers or the goal hosted.
HostedPane paneShown(JobsModel *model, JobsMode mode)
{
    switch (mode) {
    case JobsMode::mine:
        return {myJobsSplitView(model),
            {brandButton(DesktopL10n::text(u"jobs.addJob"_s, text("添加职位", "Add Job")), "plus").onClick([=] {
                model->openEditor();
            })}};
    case JobsMode::offers:
        // Refresh does not touch the hosted panes directly: outside My Jobs the model raises
        // `toolsRefreshTrigger`, which is handed to them here.
        return hostedOffers(model->app, {model->offersAddTrigger, model->toolsRefreshTrigger});
    case JobsMode::goal:
        return hostedCareerGoal(model->app, model->toolsRefreshTrigger);
    }
    Q_UNREACHABLE();
}

View header(JobsModel *model, const View &paneActions)
{
    const View refresh = quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->refresh(); });
    return pageHeader(sidebarButton(model->app), {pageTitle(text("目标岗位", "Target Jobs"))}, {paneActions, refresh});
}

Dialog deleteConfirmation(JobsModel *model)
{
    // A closure, because the dialog is described along with the page, before any job is up for
    // deletion. It reads the pending job when asked, naming it as "Acme · Analyst", and gives no
    // text when none is pending.
    const auto message = [=] {
        const std::optional<Job> job = model->jobPendingDelete.value();
        if (!job)
            return QString();
        const QString named = job->company + u" · "_s + job->title;
        return text(u"将永久删除「"_s + named + u"」及其关联的能力清单和评分记录。"_s,
            u"This will permanently delete \""_s + named + u"\" and its scores."_s)();
    };
    return confirmation({
        .title = text("确认删除该岗位？", "Delete this job?"),
        .message = message,
        .confirm = text("删除", "Delete"),
        .act = [=] { model->deletePendingJob(); },
    });
}

View editorSheet(JobsModel *model)
{
    // No job in the target means that a new one is being added. A target already cleared is read
    // the same way.
    const std::optional<Job> job = model->editorTarget.value().value_or(JobEditorTarget()).job;
    return jobEditorSheet(model->app, [=] { model->editorTarget = std::nullopt; }, job, model->savedHandler());
}

View studySheet(JobsModel *model)
{
    const std::optional<CapabilityStudyResult> result = model->studyResult.value();
    // The result may be cleared by the time the sheet's content is asked for, which then is an
    // empty view.
    if (!result)
        return {};
    return capabilityStudySheet(result->capability, result->study, [=] { model->studyResult = std::nullopt; });
}

} // namespace

View jobsPage(JobsModel *model)
{
    // The banners speak of the user's jobs, so the other modes hide them. Hiding does not clear
    // the errors, and one that still stands shows again on the way back.
    const Flag showsErrors = [=] { return model->mode.value() == JobsMode::mine; };
    const PanePlaces shown = placePanes(model->mode, [=](JobsMode mode) { return paneShown(model, mode); });
    return column(
        {
            header(model, shown.headerActions),
            horizontalScroll(sectionBar(modeOptions(), choice(model->mode)))
                .padding(Theme::Space::page, 0, Theme::Space::page, Theme::Space::control),
            when(showsErrors,
                bannerStack({{BannerKind::error, model->jobList.error}, {BannerKind::error, model->resumes.error},
                                {BannerKind::error, model->errorMessage}},
                    {.margins = pageBannerMargins})),
            row({shown.content.fill()}).fill(),
        })
        .background(Theme::background)
        .sheet(presence(model->editorTarget), [=] { return editorSheet(model); })
        .sheet(model->showRubricEditor,
            [=] { return rubricEditorSheet(model->app, [=] { model->showRubricEditor = false; }); })
        .sheet(presence(model->studyResult), [=] { return studySheet(model); })
        .dialog(presence(model->jobPendingDelete), deleteConfirmation(model));
}

View jobsScreen(Workspace &app)
{
    return withModel(jobsPage, app);
}
