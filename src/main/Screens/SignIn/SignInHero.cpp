/*
 * Draws the picture panel and lays the promise over its lower left corner. The panel's measured
 * size goes into a state value, which the headline's font choice reads back, so the text adapts to
 * the width that the picture really gets.
 */
#include "Screens/SignIn/SignInHero.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

View promise(Flag isRoomy)
{
    const Phrase title = text("从简历到面试，\n把每一步准备好。", "From resume to offer,\nprepare every step.");
    const Phrase description = text("AI 求职对话、岗位追踪、面试录音复盘与透明面试实时提词，全部集成于原生桌面端。",
        "AI career copilot, job pipeline, interview recordings, and floating interview live prompts in one native "
        "workspace.");
    return column({
        label("QUORVANTA").font(Theme::Type::footnote, Weight::Semibold).tracking(2.2).color(Theme::white.opacity(0.9)),
        gap(Theme::Space::card),
        label(title)
            .typeface(Typeface::Serif)
            .font(either(isRoomy, Theme::Type::heroTitle, Theme::Type::narrowHeroTitle), Weight::Medium)
            .color(Theme::white),
        gap(Theme::Space::large),
        label(description)
            .font(Theme::Type::headline)
            .lineSpacing(Theme::Type::readingLines)
            .color(Theme::white.opacity(0.88))
            .maxWidth(Theme::Size::signInPromise),
    });
}

} // namespace

View signInHero()
{
    // Written by readSize() below and read by the roomy test; a width equal to the threshold
    // already counts as roomy.
    const State<QSize> size;
    const View scene =
        canvas([](QPainter &painter, const QRectF &bounds) { paintScene(painter, bounds, "LoginDesk"); });
    // The gradient keeps white text legible over the picture: clear down to 36% of the height,
    // then darkening to 68% black at the bottom edge, about 34% black at 68% of the height.
    const View words =
        promise([size] { return size->width() >= Theme::Size::roomySignInHero; })
            .padding(Theme::Space::vast, 0, Theme::Space::vast, Theme::Space::vast + Theme::Space::snug)
            .fill(Align::BottomLeading)
            .gradient({{0.36, Theme::clear}, {1, Theme::black.opacity(0.68)}}, Align::Top, Align::Bottom);
    return scene.fill().overlay(words).clipped(26).readSize(size);
}
