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

constexpr int columnWidth = 312;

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
    return group({
        when(notEmpty(model->errorMessage), dismissibleErrorBanner(model->errorMessage).padding(24, 10, 24, 0)),
        when(notEmpty(model->infoMessage), infoBanner(model->infoMessage).padding(24, 8, 24, 0)),
    });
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
    });
}

View sessionList(MockInterviewsModel *model, bool browse)
{
    const auto card = [=](const InterviewSession &session) { return sessionCard(model, session, browse); };
    const View cards = browse ? lazyGrid(model->sessions.items, card, {.minWidth = 290, .maxWidth = 440},
                                    {.spacing = 12, .padding = {20, 20, 20, 20}})
                              : lazyList(model->sessions.items, card, {.spacing = 8, .padding = {12, 12, 12, 12}});
    const Flag waiting = [=] { return model->loading.value() && model->sessions.items.value().isEmpty(); };
    const Flag hasSessions = [=] { return !model->sessions.items.value().isEmpty(); };
    return firstOf({{waiting, spinner().fill()}, {hasSessions, cards}}, noSessions(model));
}

View splitView(MockInterviewsModel *model)
{
    const View columns = row({
        sessionList(model, false).width(columnWidth).fillHeight().background(Theme::listPane),
        divider(),
        sessionPane(model).fill(),
    });
    return when(presence(model->selectedSession), columns, sessionList(model, true));
}

View newMockSheet(MockInterviewsModel *model)
{
    return newMockInterviewSheet(
        model->app, [=] { model->showNewMock = false; }, {&model->jobs, &model->resumes},
        [weak = std::weak_ptr(model->shared_from_this()), model](const InterviewSession &session) {
            if (const auto alive = weak.lock())
                model->takeCreated(session);
        });
}

} // namespace

View mockInterviewsPage(MockInterviewsModel *model)
{
    return column({header(model), banners(model), splitView(model).fill()})
        .background(Theme::background)
        .sheet(model->showNewMock, [=] { return newMockSheet(model); });
}

View mockInterviewsScreen(Workspace &app)
{
    return withModel(mockInterviewsPage, app);
}
