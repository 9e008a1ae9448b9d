/*
 * Builds the button in the composer and the popover it opens. The button's click only toggles the
 * picker, and the popover follows `picker->isOpen`. Inside, `picker->showsEffort()` chooses
 * between the model list and the effort slider. Everything is read from the picker, which must
 * outlive these views.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelPickerButton.h"

#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/ModelPicker.h"
#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"
#include "Screens/Chat/Composer/Models/PlexoraModelListPopoverView.h"
#include "Screens/Chat/Composer/Models/PlexoraReasoningPopoverView.h"

using namespace ui;
using PlexoraModelCatalogHelper::effortLabel;

namespace {

// The effort control for the selected model. It is built by `switchOn` because
// `plexoraReasoningPopoverView` copies the model's efforts into a fixed scale, so another model
// needs another view.
View reasoningFace(ModelPicker *picker)
{
    ModelChoice *choice = &picker->choice;
    // Joins the choice's getter and setter into one binding, so the slider reads and writes the
    // effort of the next turn without knowing the picker.
    const Binding<QString> effort(
        [=] { return choice->currentEffort(); }, [=](const QString &chosen) { choice->setCurrentEffort(chosen); });
    return column({switchOn([=] { return choice->selectedModel(); },
        [=](const DesktopChatModel &model) {
            return plexoraReasoningPopoverView(model, effort, [=] { picker->showList(); });
        })});
}

/// One face slides out as the other slides in.
View faces(ModelPicker *picker)
{
    return [=] {
        const Flag showsEffort = [=] { return picker->showsEffort(); };
        // The width glides from one face to the other while they slide. It passes through
        // fractions on the way, hence the rounding below: 287.6 is laid out as 288.
        const Number width = animated(either(showsEffort, Theme::Size::reasoningPanel, Theme::Size::modelList));
        return column({
                          plexoraModelListPopoverView(picker).revealed(isNot(showsEffort), Align::Top),
                          reasoningFace(picker).revealed(showsEffort, Align::Bottom),
                      })
            .width([width] { return qRound(width()); });
    };
}

// `namesEffort` is a plain bool that also settles the padding and the shape: a capsule with the
// effort, a small rounded button without. A change of it therefore needs a new trigger, which the
// `switchOn` in `plexoraModelPickerButton` makes.
View trigger(ModelPicker *picker, bool namesEffort)
{
    const Color highlight = Theme::subtle.opacity(0.9);
    // Shows the label of the effort, not its key. For an empty effort that is the label of the
    // model's default.
    const View effort =
        label([=] { return effortLabel(picker->choice.currentEffort()); }).font(Theme::Type::footnote).fixedWidth();
    return row(
        {
            switchOn([=] { return picker->triggerIconModel(); },
                [](const DesktopChatModel &model) { return plexoraModelIcon(model, Theme::Size::pickerModelIcon); }),
            label([=] { return picker->triggerName(); })
                .font(Theme::Type::callout, Weight::Medium)
                .color(Theme::ink)
                .lineLimit(1)
                .widthUpTo(Theme::Size::modelName),
            when(namesEffort, effort),
            icon("chevron.down").font(Theme::Type::micro, Weight::Semibold),
        })
        .spacing(Theme::Space::tight)
        .color(Theme::muted)
        .padding(namesEffort ? Theme::Space::control : Theme::Space::small, 0)
        .height(Theme::Size::chipButton)
        .background(either(picker->isOpen, highlight, Theme::clear.onHover(highlight)),
            namesEffort ? capsule : Theme::Radius::control);
}

} // namespace

View plexoraModelPickerButton(ModelPicker *picker, const Flag &disabled, const Flag &compact)
{
    // Both conditions must hold. A model with efforts to choose from shows none in a compact
    // composer, and a model without them shows none at any width.
    const Flag namesEffort = [=] { return picker->offersEffort() && !compact(); };
    // The click, the disabled state and the popover belong to the outer row, so they stay when
    // `switchOn` replaces the trigger inside it.
    return row({switchOn(namesEffort, std::bind_front(trigger, picker))})
        .onClick([=] { picker->toggle(); })
        .disabled(disabled)
        .opacity(either(disabled, 0.5, 1.0))
        .popover(picker->isOpen, faces(picker), Placement::AboveTrailing);
}
