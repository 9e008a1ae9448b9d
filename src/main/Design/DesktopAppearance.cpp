/*
 * Decides whether colours are light or dark: the fixed appearance of a widget being painted comes
 * first, then the chosen theme, then the system. install() sets the style and fonts once and
 * watches that decision, so a change renews the palettes and repaints the windows.
 */
#include "Design/DesktopAppearance.h"

#include "Core/Observation.h"
#include "Design/DesktopStyle.h"
#include "Design/Font.h"
#include "Platform/Settings.h"
#include "Platform/SystemPreferences.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace DesktopAppearance {
namespace {

/// Without a value, the system decides.
QProperty<std::optional<bool>> &chosenDark()
{
    static QProperty<std::optional<bool>> dark;
    return dark;
}

constexpr const char *fixedDarkProperty = "fixedDark";

/// Set while a widget with a fixed appearance is being painted.
std::optional<bool> paintingDark;

std::optional<bool> fixedDark(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        // Tested by name because a property set to false must still count. The nearest widget up
        // the chain wins.
        if (widget->dynamicPropertyNames().contains(fixedDarkProperty))
            return widget->property(fixedDarkProperty).toBool();
    }
    return {};
}

void recolor(bool)
{
    const QPalette palette = QApplication::style()->standardPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
}

} // namespace

void install()
{
    if (!qApp || dynamic_cast<DesktopStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new DesktopStyle);
    QApplication::setFont(ui::themeFont());
    QToolTip::setFont(ui::themeFont(12));
    // The connection owns the subscription through the lambda's capture, so the watching lasts as
    // long as the application object.
    QObject::connect(qApp, &QObject::destroyed, [changes = std::make_shared<Subscription>(watch(isDark, recolor))] {});
}

QProperty<QString> &setting()
{
    static Setting<QString> theme(u"quorvanta.theme"_s, u"system"_s);
    return theme;
}

void apply(const QString &theme)
{
    const bool isChoice = theme == u"light" || theme == u"dark";
    // Set before install(), so that the first palette is already in the chosen theme.
    chosenDark() = isChoice ? std::optional(theme == u"dark") : std::nullopt;
    install();
}

bool isDark()
{
    const std::optional<bool> chosen = paintingDark ? paintingDark : chosenDark().value();
    return chosen ? *chosen : systemPrefersDark().value();
}

void fix(QWidget &widget, bool dark)
{
    widget.setProperty(fixedDarkProperty, dark);
    widget.update();
}

// Keeps the outer value for the destructor to restore, so paintings can nest, the last begun
// ending first.
Painting::Painting(const QWidget *widget) : m_outer(std::exchange(paintingDark, fixedDark(widget))) {}

Painting::~Painting()
{
    paintingDark = m_outer;
}

} // namespace DesktopAppearance
