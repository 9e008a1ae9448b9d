/*
 * Lays out one model as a row: icon, name, marks, price or note, and a checkmark. The model's
 * values are read once, while the row is built, and only `selected` is followed afterwards. A
 * changed model therefore needs a new row.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelOptionRow.h"

#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"
#include "Screens/Chat/Composer/Models/PlexoraModelIcon.h"

using namespace ui;

namespace {

// Keeps its natural width, so a long model name gives way before the badge does.
View badge(Text words, Color ink, Color fill)
{
    return label(std::move(words))
        .font(Theme::Type::tiny, Weight::Semibold)
        .color(ink)
        .fixedWidth()
        .padding(Theme::Space::snug, Theme::Space::hairline)
        .background(fill, capsule)
        .border(Theme::border);
}

View marks(const DesktopChatModel &model)
{
    // The automatic entry gets no eye even when its `hasVision` is set. The other two marks make
    // no such exception.
    const bool showsVision = model.hasVision && !PlexoraModelCatalogHelper::isAuto(model);
    return group({
        when(showsVision,
            icon("eye", Theme::Type::footnote).color(Theme::muted).help(text("支持图片输入", "Supports vision"))),
        when(model.hasImageGeneration, badge(text("生图", "Image"), Theme::ink, Theme::subtle)),
        when(model.isNew, badge("New", Theme::accentInk, Theme::accentSoft)),
    });
}

// Being unavailable wins over the price: a model with a multiplier still shows only the "Soon"
// note until it is available. A model that is available and has no multiplier text gets an empty
// view.
View priceOrNote(const DesktopChatModel &model)
{
    if (!model.available)
        return label(text("待接入", "Soon")).font(Theme::Type::footnote).color(Theme::muted).fixedWidth();
    // Digits of equal width keep the multipliers of neighbouring rows in line.
    if (const auto multiplier = model.multiplierText())
        return label(*multiplier)
            .font(Theme::Type::footnote, Weight::Medium)
            .monospacedDigits()
            .color(Theme::muted)
            .fixedWidth();
    return {};
}

} // namespace

View plexoraModelOptionRow(const DesktopChatModel &model, const Flag &selected, Action onTap)
{
    const Color highlight = Theme::subtle.opacity(0.85);
    // The name has layout priority and is cut to one line. The row is given the plain name as its
    // accessible name, so the badges and the price are not part of it. Availability decides both
    // whether the row reacts and how strongly it is drawn, while `selected` decides the checkmark
    // and the background.
    return row({
                   plexoraModelIcon(model, Theme::Size::modelIcon),
                   label(model.displayName).font(Theme::Type::emphasis, Weight::Medium).lineLimit(1).layoutPriority(1),
                   marks(model),
                   spacer(Theme::Space::snug),
                   priceOrNote(model),
                   when(selected, icon("checkmark").font(Theme::Type::small, Weight::Semibold)),
               })
        .spacing(Theme::Space::snug)
        .color(Theme::ink)
        .padding(Theme::Space::control, Theme::Space::small)
        .background(either(selected, highlight, Theme::clear.onHover(highlight)), Theme::Radius::control)
        .onClick(std::move(onTap))
        .accessibleName(model.displayName)
        .selected(selected)
        .enabled(model.available)
        .opacity(model.available ? 1 : 0.55);
}
