/*
 * Builds the about sheet's content as one centred column of fixed width, whose Close button, also
 * pressed by Return, runs the action the caller passes in.
 */
#include "Shell/About.h"

#include "Design/Kit.h"

#include <QCoreApplication>

using namespace ui;

View aboutPanel(Action close)
{
    // Read when the panel is built; %1 stands in both languages, so either one shows the number.
    const Phrase version = text("版本 %1", "Version %1").arg(QCoreApplication::applicationVersion());
    const View content = column({
        brandBadge(Theme::Size::aboutBadge),
        gap(Theme::Space::card),
        label("Quorvanta").font(Theme::Type::title2, Weight::Semibold).color(Theme::ink).role(Role::Heading),
        gap(Theme::Space::tight),
        label(version).font(Theme::Type::small).color(Theme::muted).selectable(),
        gap(Theme::Space::section),
        secondaryButton(text("关闭", "Close")).onClick(std::move(close)).shortcut(Qt::Key_Return),
    });
    return content.align(Align::Center)
        .padding(Theme::Space::page, Theme::Space::wider, Theme::Space::page, Theme::Space::page)
        .width(Theme::Size::smallPanel);
}
