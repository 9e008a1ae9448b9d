#include "Screens/Settings/AccessKeys/NewKeyForm.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

View labelField(AccessKeysModel *model)
{
    const FieldOptions options{.placeholder = text("密钥标签，如：Claude Desktop", "Key label…"), .plain = true};
    return filledBox(
        textField(model->newKeyLabel, options).padding(Theme::Space::control, Theme::Space::small).autofocus(), 9);
}

View validityStepper(AccessKeysModel *model)
{
    const Text title = [=] { return text("有效期：%1 天", "Expires: %1d").arg(model->newKeyDays.value()); };
    return stepper(model->newKeyDays, AccessKeysModel::fewestDays, AccessKeysModel::mostDays,
        label(title).minWidth(Theme::Size::stepperLabel, Align::Leading));
}

View dailyLimitStepper(AccessKeysModel *model)
{
    constexpr int step = AccessKeysModel::dailyLimitStep;
    const Text title = [=] { return text("日限：%1 次", "Daily: %1").arg(model->newKeyDailyLimit.value()); };
    return stepper(model->newKeyDailyLimit, step, AccessKeysModel::highestDailyLimit,
        label(title).minWidth(Theme::Size::shortStepperLabel, Align::Trailing), step);
}

View createButton(AccessKeysModel *model)
{
    const Flag canCreate = [=] { return model->canCreate(); };
    return brandButton(text("创建密钥", "Create Key")).onClick([=] { model->createKey(); }).enabled(canCreate);
}

View tokenNotice(AccessKeysModel *model)
{
    const View content = row({
        label(model->createdTokenNotice).font(Theme::Type::small).monospaced().selectable().fillWidth(),
        secondaryButton(text("复制", "Copy")).onClick([=] { model->copyToken(); }),
    });
    return content.spacing(Theme::Space::small)
        .padding(Theme::Space::control)
        .background(Theme::subtle, Theme::Radius::control);
}

} // namespace

View newKeyForm(AccessKeysModel *model)
{
    const View limits = row({validityStepper(model), dailyLimitStepper(model), spacer(), createButton(model)});
    const View content = column({
        labelField(model),
        limits.spacing(Theme::Space::medium).font(Theme::Type::small).monospacedDigits(),
        when(notEmpty(model->createdTokenNotice), tokenNotice(model)),
    });
    return content.spacing(Theme::Space::control).padding(Theme::Space::card).desktopCard(Theme::Radius::card);
}
