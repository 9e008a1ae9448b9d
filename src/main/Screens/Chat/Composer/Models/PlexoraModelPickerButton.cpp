#include "Screens/Chat/Composer/Models/PlexoraModelPickerButton.h"

#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"
#include "Screens/Chat/Composer/Models/PlexoraModelListPopoverView.h"
#include "Screens/Chat/Composer/Models/PlexoraReasoningPopoverView.h"
#include "Screens/Chat/State/ModelChoice.h"

#include <algorithm>

using namespace ui;
using namespace PlexoraModelCatalogHelper;

namespace {

enum class PopoverMode { list, reasoning };

constexpr int widestName = 170;

/// The button's state. Copies share it.
struct Picker {
    ModelChoice *choice;
    State<bool> isOpen{};
    State<PopoverMode> mode{};

    bool offersEffort() const { return offersEffortChoice(choice->selectedModel()); }

    std::optional<DesktopAutoPrediction> prediction() const
    {
        return isAuto(choice->selectedModel()) ? choice->autoPrediction.value() : std::nullopt;
    }

    QString name() const
    {
        const auto predicted = prediction();
        return predicted ? u"Auto · "_s + predicted->displayName : choice->selectedModel().displayName;
    }

    DesktopChatModel triggerIconModel() const
    {
        const Models &models = choice->modelCatalog.value().models;
        const auto predicted = prediction();
        const auto found =
            predicted ? std::ranges::find(models, predicted->model, &DesktopChatModel::id) : models.end();
        return found == models.end() ? choice->selectedModel() : *found;
    }

    void toggle() const
    {
        mode.set(offersEffort() ? PopoverMode::reasoning : PopoverMode::list);
        isOpen.toggle();
    }

    void select(const DesktopChatModel &model) const
    {
        choice->selectedModelID = model.id;
        if (offersEffortChoice(model))
            mode.set(PopoverMode::reasoning);
        else
            isOpen.set(false);
    }
};

Binding<PlexoraModelGrouping> grouping(QProperty<QString> &stored)
{
    using enum PlexoraModelGrouping;
    return {[&stored] { return stored.value() == u"tier" ? tier : provider; },
        [&stored](PlexoraModelGrouping chosen) { stored = chosen == tier ? u"tier"_s : u"provider"_s; }};
}

View listFace(const Picker &picker)
{
    return [picker] {
        return plexoraModelListPopoverView({
            .catalog = picker.choice->modelCatalog,
            .selectedModelID = picker.choice->selectedModelID.value(),
            .grouping = grouping(picker.choice->groupingRaw),
            .onSelect = [picker](const DesktopChatModel &model) { picker.select(model); },
        });
    };
}

View reasoningFace(const Picker &picker)
{
    ModelChoice *choice = picker.choice;
    const Binding<QString> effort(
        [=] { return choice->currentEffort(); }, [=](const QString &chosen) { choice->setCurrentEffort(chosen); });
    return switchOn([=] { return choice->selectedModel(); },
        [=](const DesktopChatModel &model) {
            return plexoraReasoningPopoverView(model, effort, [=] { picker.mode.set(PopoverMode::list); });
        });
}

View trigger(const Picker &picker, bool namesEffort)
{
    const Color highlight = Theme::subtle.opacity(0.9);
    const View effort = label([picker] { return effortLabel(picker.choice->currentEffort()); }).font(11.5).fixedWidth();
    return row({
                   switchOn([picker] { return picker.triggerIconModel(); },
                       [](const DesktopChatModel &model) { return plexoraModelIcon(model, 15); }),
                   label([picker] { return picker.name(); })
                       .font(12.5, Weight::Medium)
                       .color(Theme::ink)
                       .lineLimit(1)
                       .widthUpTo(widestName),
                   when(namesEffort, effort),
                   icon("chevron.down").font(9.5, Weight::Semibold),
               })
        .spacing(5)
        .color(Theme::muted)
        .padding(namesEffort ? 10 : 8, 0)
        .height(30)
        .background(either(picker.isOpen, highlight, Theme::clear.onHover(highlight)), namesEffort ? 15 : 8);
}

} // namespace

View plexoraModelPickerButton(ModelChoice *choice, const Flag &disabled, const Flag &compact)
{
    return [=] {
        const Picker picker{choice};
        const Flag showsEffort = [picker] { return picker.mode() == PopoverMode::reasoning && picker.offersEffort(); };
        return row({switchOn([=] { return picker.offersEffort() && !compact(); },
                       [picker](bool namesEffort) { return trigger(picker, namesEffort); })})
            .onClick([picker] { picker.toggle(); })
            .disabled(disabled)
            .opacity(either(disabled, 0.5, 1.0))
            .popover(
                picker.isOpen, when(showsEffort, reasoningFace(picker), listFace(picker)), Placement::AboveTrailing);
    };
}
