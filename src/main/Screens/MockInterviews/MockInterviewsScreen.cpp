/*
 * Builds the mock interviews page over one model: a header of actions, a stack of banners, and the
 * session cards beside the open session. The parts don't call one another; they read the model's
 * properties and write back to them. The header's create button and the empty state's button just
 * set `showNewMock`, and the page's sheet, bound to that property, does the rest. A session made
 * in the sheet comes back to the model through `takeCreated`.
 */
#include "Screens/MockInterviews/MockInterviewsScreen.h"

#include "Design/Kit.h"
#include "Screens/MockInterviews/MockInterviewsModel.h"
#include "Screens/MockInterviews/NewMockInterviewSheet.h"
#include "Screens/MockInterviews/SessionCard.h"
#include "Screens/MockInterviews/SessionPane.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr int columnWidth = Theme::Size::column;

View header(MockInterviewsModel *model)
{
    Workspace &app = model->app;
    const View recordings = secondaryButton(text("录音", "Recordings"), "waveform")
                                .help(text("前往资料库查看录音与整理纪要", "Open Recordings in Library"))
                                .onClick([&app] { app.openInterviewRecordings(); });
    const View create =
        brandButton(text("新建模拟面试", "New Mock Interview"), "plus").onClick([=] { model->showNewMock = true; });
    const View refresh = quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->reload(); });
    return pageHeader(
        sidebarButton(app), {pageTitle(text("模拟面试", "Mock Interviews"))}, {recordings, create, refresh});
}

View banners(MockInterviewsModel *model)
{
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::notice, model->infoMessage}},
        {.margins = pageBannerMargins});
}

View noSessions(MockInterviewsModel *model)
{
    return emptyState({
        .icon = "person.2.wave.2",
        .title = text("暂无模拟面试记录", "No Mock Interviews"),
        .subtitle = text("根据目标岗位和简历，与 AI 面试官进行多轮模拟问答并获得结构化复盘评分。",
            "Practice multi-turn mock interviews tailored to your target job and resume."),
        .actionTitle = text("开始模拟面试", "Start Mock Interview"),
        .action = [=] { model->showNewMock = true; },
        .failure = model->sessions.error,
    });
}

View sessions(MockInterviewsModel *model)
{
    const auto card = [=](const InterviewSession &session) { return sessionCard(model, session); };
    const Flag showsSession = [=] { return model->selectedSession.value().has_value(); };
    // The spinner stands for a load over an empty list. A reload over existing cards leaves them
    // in place, because the placeholder shows only while the list is empty; an empty list with no
    // load running gets `noSessions`, which also carries the list's error.
    const Flag waiting = [=] { return model->loading.value() && model->sessions.isEmpty(); };
    return listDetail(model->sessions.items(), card, showsSession, [=] { return sessionPane(model); },
        {.columnWidth = columnWidth,
            .grid = Grids::standard,
            .columnBackground = Theme::listPane,
            .placeholder = when(waiting, spinner().fill(), noSessions(model)),
            .showsPlaceholder = [=] { return model->sessions.isEmpty(); }});
}

// `shared_from_this` needs the model to be owned by a `shared_ptr` already, and throws
// `std::bad_weak_ptr` if it isn't. This holds for a caller of `mockInterviewsPage` too.
View newMockSheet(MockInterviewsModel *model)
{
    return newMockInterviewSheet(
        model->app, [=] { model->showNewMock = false; }, {&model->jobs.items(), &model->resumes.items()},
        [weak = std::weak_ptr(model->shared_from_this()), model](const InterviewSession &session) {
            // The service may answer after the page has gone, so the raw `model` is used only once
            // the lock succeeds. `alive` then keeps the model in being for the whole call.
            if (const auto alive = weak.lock())
                model->takeCreated(session);
        });
}

} // namespace

View mockInterviewsPage(MockInterviewsModel *model)
{
    return column({header(model), banners(model), sessions(model).fill()})
        .background(Theme::background)
        .sheet(model->showNewMock, [=] { return newMockSheet(model); });
}

View mockInterviewsScreen(Workspace &app)
{
    return withModel(mockInterviewsPage, app);
}
