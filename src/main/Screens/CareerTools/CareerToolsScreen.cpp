/*
 * Builds the career tools from one model, either as a whole page with its own header and tab bar
 * or as a single pane inside another page. Both ways lead through careerToolsPane, which looks at
 * embeddedTab to decide whether header and tabs are there, and then shows the banners and the
 * content of the shown tab. A hosted pane gets a model fixed to one tab and tied to the host's
 * counters, so a button in the host's header acts on the model by raising a counter.
 */
#include "Screens/CareerTools/CareerToolsScreen.h"

#include "Design/Kit.h"
#include "Screens/CareerTools/CareerToolsPanes.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// Words alone, in the normal size.
Options tabOptions()
{
    return [] {
        return QList<Option>{
            {.id = optionId(CareerTab::offers), .label = text("Offer 对比", "Offers")},
            {.id = optionId(CareerTab::answers), .label = text("回答库与建议", "Answers")},
            {.id = optionId(CareerTab::career), .label = text("目标与规划", "Goal & Plan")},
        };
    };
}

// Serves two headers that differ in the action: the page opens the editor itself, while a host
// raises its counter and leaves the opening to the model.
View addOfferButton(Action add)
{
    return brandButton(text("录入 Offer", "Add Offer"), "plus").onClick(std::move(add));
}

// Following `tab` instead of shownTab() is enough here: the header is shown only without an
// embedded tab, and then the two are equal.
View headerAction(CareerToolsModel *model)
{
    const auto describe = [=](CareerTab tab) -> View {
        switch (tab) {
        case CareerTab::offers:
            // A set target without an offer asks for a new one; an empty property would mean that
            // no editor is open.
            return addOfferButton([=] { model->offerEditorTarget = OfferEditorTarget{}; });
        case CareerTab::answers:
            return brandButton(
                either(model->busy, text("生成中…", "Generating…"), text("AI 综合职业建议", "AI Career Advice")),
                "sparkles")
                .onClick([=] { model->requestCareerAdvice(); })
                .disabled(model->busy);
        case CareerTab::career:
            return {};
        }
        // Each tab returns above. A tab added to the enum needs a case here and in shownContent,
        // since reaching this line is undefined behaviour.
        Q_UNREACHABLE();
    };
    return switchOn(model->tab, describe);
}

View header(CareerToolsModel *model)
{
    const View refresh = quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->reload(); });
    return pageHeader(
        sidebarButton(model->app), {pageTitle(text("求职工具", "Career Tools"))}, {headerAction(model), refresh});
}

View banners(CareerToolsModel *model)
{
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::notice, model->infoMessage}},
        {.margins = pageBannerMargins});
}

// Goes by shownTab(), so that an embedded pane stays on its own tab whatever `tab` holds.
View shownContent(CareerToolsModel *model)
{
    return switchOn([=] { return model->shownTab(); },
        [=](CareerTab tab) -> View {
            switch (tab) {
            case CareerTab::offers:
                return offersContent(model);
            case CareerTab::answers:
                return answersContent(model);
            case CareerTab::career:
                return careerContent(model);
            }
            Q_UNREACHABLE();
        });
}

} // namespace

View careerToolsPane(CareerToolsModel *model)
{
    // embeddedTab is const, so this choice holds for the life of the model.
    const bool whole = !model->embeddedTab;
    return column({
                      when(whole, header(model)),
                      when(whole,
                          fittingSectionBar(tabOptions(), choice(model->tab),
                              {Theme::Space::page, 0, Theme::Space::page, Theme::Space::control})),
                      banners(model),
                      shownContent(model).fill(),
                  })
        .fill()
        .background(Theme::background);
}

View careerToolsScreen(Workspace &app)
{
    return withModel(careerToolsPane, app);
}

namespace {

HostedPane hostedPane(Workspace &app, CareerTab tab, const QProperty<int> *actionTrigger,
    QProperty<int> &refreshTrigger, const Views &headerActions = {})
{
    // The views and their handlers keep just the raw pointer, so the model has to live as long as
    // they do; paneOf therefore gets the shared pointer along with the view.
    const auto model = std::make_shared<CareerToolsModel>(app, tab);
    model->followHost(actionTrigger, refreshTrigger);
    return paneOf(model, careerToolsPane(model.get()), headerActions);
}

} // namespace

HostedPane hostedOffers(Workspace &app, OffersCommands commands)
{
    // Taken out of `commands`, which ends with this call: the click handler then refers to the
    // host's own counter, which outlives the pane.
    QProperty<int> &add = commands.addOffer;
    return hostedPane(app, CareerTab::offers, &add, commands.refresh, {addOfferButton([&add] { raise(add); })});
}

HostedPane hostedCareerGoal(Workspace &app, QProperty<int> &refresh)
{
    return hostedPane(app, CareerTab::career, nullptr, refresh);
}
