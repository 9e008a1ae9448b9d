/*
 * Builds the effort panel: the effort's name with a reset button, the slider, the labels of its
 * two ends and a row that leads back to the model list. The effort is stored as a string but the
 * slider counts in whole stops, and one binding translates between them. The header, the reset
 * button and the slider all share that binding, so a change made by one shows in the others at
 * once.
 */
#include "Screens/Chat/Composer/Models/PlexoraReasoningPopoverView.h"

#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"
#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"
#include "Screens/Chat/Composer/Models/SteppedSlider.h"

using namespace ui;
using PlexoraModelCatalogHelper::effortLabel;

namespace {

// Stop 0 is the model's default, so resetting is just going there. At stop 0 the button is faded
// and disabled, as there is nothing to undo.
View resetButton(const Binding<int> &stop)
{
    const Flag isChosen = [stop] { return stop() > 0; };
    return icon("arrow.counterclockwise")
        .font(Theme::Type::body, Weight::Medium)
        .color(Theme::muted.onHover(Theme::ink))
        .frame(Theme::Size::iconButton, Theme::Size::iconButton)
        .background(either(isChosen, Theme::subtle.opacity(0.7), Theme::clear), capsule)
        .onClick([stop] { stop.set(0); })
        .help(text("重置推理强度", "Reset reasoning effort"))
        .enabled(isChosen)
        .opacity(either(isChosen, 1.0, 0.3));
}

View header(const Text &effort, const Binding<int> &stop)
{
    // The readable label is followed by the raw key in brackets, such as "(high)". The default has
    // an empty key, so its brackets are left out.
    const View name = row({
        label([effort] { return effortLabel(effort()); }).font(Theme::Type::title2, Weight::Medium).color(Theme::ink),
        when(notEmpty(effort),
            label([effort] { return u"(%1)"_s.arg(effort()); })
                .font(Theme::Type::small)
                .color(Theme::muted)
                .padding(0, 0, 0, Theme::Space::nudge)),
    });
    // The gap is as wide as the reset button on the other side, which keeps the name in the middle
    // of the panel.
    return row({gap(Theme::Size::iconButton), spacer(),
        name.spacing(Theme::Space::tight).align(Align::Bottom).lineLimit(1), spacer(), resetButton(stop)});
}

// Needs a scale with at least one entry, since `first` and `last` may not be called on an empty
// list. The caller's scale always starts with the default, and for a model without efforts both
// ends carry that same label.
View scaleEnds(const QStringList &scale)
{
    const auto end = [](const QString &effort) { return label([effort] { return effortLabel(effort); }); };
    return row({end(scale.first()), spacer(Theme::Space::small), end(scale.last())})
        .font(Theme::Type::caption)
        .color(Theme::muted)
        .lineLimit(1);
}

// Shows which model the slider applies to. A click anywhere on the row calls `onSwitchModel`, not
// only one on the words at its end.
View switchModelRow(const DesktopChatModel &model, const Action &onSwitchModel)
{
    const Phrase title = text("切换模型", "Switch");
    return row({
                   plexoraModelIcon(model, Theme::Size::modelIcon),
                   label(model.displayName).font(Theme::Type::emphasis, Weight::Medium).lineLimit(1),
                   spacer(Theme::Space::snug),
                   row({label(title).font(Theme::Type::body, Weight::Medium),
                           icon("chevron.right").font(Theme::Type::caption, Weight::Semibold)})
                       .spacing(Theme::Space::nudge)
                       .fixedWidth(),
               })
        .spacing(Theme::Space::small)
        .color(Theme::ink)
        .padding(Theme::Space::medium, 0)
        .height(Theme::Size::reasoningRow)
        .background(Theme::subtle.opacity(0.65).onHover(Theme::subtle), Theme::Radius::card)
        .border(Theme::border)
        .onClick(onSwitchModel);
}

} // namespace

View plexoraReasoningPopoverView(
    const DesktopChatModel &model, const Binding<QString> &selectedEffort, const Action &onSwitchModel)
{
    // The leading empty string is the default, so efforts of "low" and "high" give the stops 0 for
    // the default, 1 for "low" and 2 for "high".
    const QStringList scale = QStringList{QString()} + model.reasoningEfforts;
    // An effort that the model does not offer shows as its default.
    const Binding<int> stop([=] { return std::max(0, int(scale.indexOf(selectedEffort()))); },
        [=](int chosen) { selectedEffort.set(scale.value(chosen)); });
    // `stop` yields either 0 or an index found in this same scale, so the lookup stays in range.
    const Text effort = [=] { return scale[stop()]; };

    const Text spoken = [effort] { return effortLabel(effort()); };
    // The slider's last stop is the number of efforts, not the length of the scale, because stop 0
    // is the default. Two efforts make three stops, 0 to 2.
    const View content = column({
        header(effort, stop),
        gap(Theme::Space::medium),
        steppedSlider(stop, int(model.reasoningEfforts.size()), spoken)
            .autofocus()
            .accessibleName(text("推理强度", "Reasoning effort")),
        gap(Theme::Space::tight),
        scaleEnds(scale),
        gap(Theme::Space::card),
        switchModelRow(model, onSwitchModel),
    });
    return content.padding(Theme::Space::large);
}
