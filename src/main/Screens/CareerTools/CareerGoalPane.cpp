/*
 * Builds the career goal form, with two note editors below it. The pickers of the status, period
 * and expected currency edit `goal` through `member()` bindings, while the typed fields have text
 * properties of their own, since text that is half typed is not yet a value. `goalToSave()` checks
 * those texts and merges them into the goal on saving. The expected salary and the notes go
 * through setters of the model, because typing there does more: the amount is parsed into the
 * goal, and the notes are stored at once.
 */
#include "Design/Kit.h"
#include "Screens/CareerTools/CareerToolsPanes.h"
#include "Screens/Shared/Currencies.h"

using namespace ui;

namespace {

View captionedControl(Text caption, View control)
{
    return column({label(caption).font(Theme::Type::small).color(Theme::muted), control}).spacing(Theme::Space::tight);
}

Options statusOptions()
{
    // The values must match `employmentStatuses` in the model, whose `normalised()` turns one that
    // it does not know into "gap".
    return [] {
        return QList<Option>{
            {u"employed"_s, text("在职看机会", "Employed")},
            {u"new_grad"_s, text("应届生", "New Grad")},
            {u"student"_s, text("在校生/实习", "Student")},
            {u"gap"_s, text("离职/空窗期", "Between Roles")},
        };
    };
}

Options periodOptions()
{
    // These must match `salaryPeriods` in the model in the same way; an unknown period would
    // become "annual".
    return [] { return QList<Option>{{u"annual"_s, text("年薪", "Annual")}, {u"monthly"_s, text("月薪", "Monthly")}}; };
}

QString cityName(const City &city)
{
    // The name is fixed by the language at the time of the call. Callers therefore call it inside
    // a lambda, which can be evaluated again after the language changes.
    return text(city.nameZh, city.nameEn)();
}

View titleRow(CareerToolsModel *model)
{
    // `saveGoal()` makes the same test itself, so it holds for callers other than this button too.
    const View save =
        saveButton(model->busy, text("保存求职目标", "Save Goal")).onClick([=] { model->saveGoal(); }).enabled([=] {
            return model->canSaveGoal();
        });
    return row(
        {label(text("求职目标设置", "Career Goal")).font(Theme::Type::title3, Weight::Semibold), spacer(), save});
}

View mainRow(CareerToolsModel *model)
{
    // `goalToSave()` checks the amount in `goal` and not this text. Bound straight to
    // `expectedSalaryText`, the field would leave the goal at its old amount, so typing goes
    // through the setter, which updates both.
    const Binding<QString> expectedSalary{[=] { return model->expectedSalaryText.value(); },
        [=](const QString &typed) { model->setExpectedSalaryText(typed); }};
    return row({
                   captionedControl(text("当前状态", "Status"),
                       picker(statusOptions(), member(model->goal, &UserGoal::employmentStatus))),
                   captionedControl(text("薪资周期", "Period"),
                       picker(periodOptions(), member(model->goal, &UserGoal::salaryPeriod))),
                   captionedControl(
                       text("期望薪资", "Expected Salary"), textField(expectedSalary, {.placeholder = u"30000"_s})),
                   captionedControl(text("币种", "Currency"),
                       picker(currencyOptions(), member(model->goal, &UserGoal::expectedSalaryCurrency))),
               })
        .spacing(Theme::Space::medium)
        .align(Align::Top);
}

View currentJobRow(CareerToolsModel *model)
{
    const View content = row({
        captionedControl(text("当前公司 *", "Current Company *"),
            textField(model->currentCompanyText, {.placeholder = text("请输入当前公司名称", "Current company")})),
        captionedControl(text("当前薪资 *", "Current Salary *"),
            textField(model->currentSalaryText, {.placeholder = text("例如：25000", "e.g., 150000")})),
        captionedControl(text("当前币种", "Currency"), picker(currencyOptions(), model->currentSalaryCurrency)),
    });
    // This follows the status in the form, not the one last saved, so the row appears as soon as
    // "employed" is picked. For another status the texts stay in the model, but `goalToSave()`
    // leaves the current job out.
    const Flag employed = [=] { return model->goal.value().employmentStatus == u"employed"_s; };
    return when(employed, content.spacing(Theme::Space::medium).align(Align::Top));
}

View cityChip(CareerToolsModel *model, const City &city)
{
    // The icon is the same on every chip, so its accessible name includes the city, as in "Remove
    // Paris" for a city of that name.
    const View remove = icon("xmark.circle.fill", Theme::Type::caption)
                            .onClick([=] { model->removeCity(city.id); })
                            .help(text("移除", "Remove"))
                            .accessibleName([=] { return text("移除 %1", "Remove %1").arg(cityName(city))(); });
    return row({label([=] { return cityName(city); }).font(Theme::Type::small), remove})
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(Theme::accentSoft, capsule);
}

View citiesBlock(CareerToolsModel *model)
{
    // The chips are made from the goal's own list, so `addCity()`, `removeCity()` and a loaded
    // goal change them without touching the view.
    const auto chosen = [=] { return model->goal.value().expectedCities; };
    const View chips = flow({forEach(chosen, [=](const City &city) { return cityChip(model, city); })},
        Theme::Space::snug, Theme::Space::snug);
    // Shared by the return key and the button. Typing alone only changes `cityQuery` and starts no
    // search.
    const Action search = [=] { model->searchCities(); };
    const View searchRow = row({
        textField(model->cityQuery, {.placeholder = text("搜索城市添加…", "Search city…"), .onSubmit = search}),
        secondaryButton(text("搜索", "Search")).onClick(search),
    });
    // A click on a city that is already chosen, or one made when the list is full, changes
    // nothing: `addCity()` checks for both.
    const auto resultButton = [=](const City &city) {
        return secondaryButton([=] { return u"+ "_s + cityName(city); }).onClick([=] { model->addCity(city); });
    };
    // The cities found wrap rather than run out of sight.
    const View results = flow({forEach(model->cityResults, resultButton)}, Theme::Space::snug, Theme::Space::snug);
    const Flag hasResults = [=] { return !model->cityResults.value().isEmpty(); };
    return column({
                      label(text("期望城市（最多 5 个）", "Preferred Cities (max 5)"))
                          .font(Theme::Type::small)
                          .color(Theme::muted),
                      chips,
                      searchRow.spacing(Theme::Space::small),
                      when(hasResults, results),
                  })
        .spacing(Theme::Space::snug);
}

View goalCard(CareerToolsModel *model)
{
    const View content = column({
        titleRow(model),
        mainRow(model),
        currentJobRow(model),
        captionedControl(text("目标职位（逗号分隔）", "Target Roles (comma-separated)"),
            textField(model->targetRolesText,
                {.placeholder = text("例如：资深后端工程师, 技术专家", "e.g., Staff Engineer, Tech Lead")})),
        citiesBlock(model),
    });
    return content.spacing(Theme::Space::medium)
        .padding(Theme::Space::section)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View note(Text title, Binding<QString> text)
{
    // The parameter `text` hides the function of that name here, so the title must arrive already
    // made. It also serves as the editor's accessible name, because the visible title is a
    // separate label.
    const View editor = textEditor(text, {.plain = true, .minLines = 9})
                            .accessibleName(title)
                            .font(Theme::Type::body)
                            .padding(Theme::Space::control)
                            .minHeight(Theme::Size::goalEditor);
    return column({label(title).font(Theme::Type::headline, Weight::Semibold),
                      editor.fillWidth().desktopCard(Theme::Radius::card)})
        .spacing(Theme::Space::small);
}

View notesRow(CareerToolsModel *model)
{
    // The setters write each change to the settings, so the notes need no save button, and
    // `saveGoal()` does not send them.
    const Binding<QString> plan{[=] { return model->careerPlanNotes.value(); },
        [=](const QString &notes) { model->setCareerPlanNotes(notes); }};
    const Binding<QString> guide{[=] { return model->leaderGuideNotes.value(); },
        [=](const QString &notes) { model->setLeaderGuideNotes(notes); }};
    return row(
        {
            note(text("职业规划笔记（本机按账号保存）", "Career Plan Notes (Saved Locally)"), plan).fillWidth(),
            note(text("领导与团队调研清单（本机按账号保存）", "Manager & Team Due Diligence"), guide).fillWidth(),
        })
        .spacing(Theme::Space::large)
        .align(Align::Top);
}

} // namespace

View careerContent(CareerToolsModel *model)
{
    const View content = column({goalCard(model), notesRow(model)});
    const View centred =
        content.spacing(Theme::Space::section).padding(Theme::Space::page).maxWidth(Theme::Size::pageColumn);
    // The width is capped on the inner column first, and the outer view then fills the window and
    // centres it. The scroll view holds the full width, not only the column.
    return scroll(centred.fillWidth(Align::Center));
}
