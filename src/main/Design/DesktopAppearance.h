#pragma once

#include <QProperty>
#include <QString>

#include <optional>

class QWidget;

/// Light or dark, for every window at once.
namespace DesktopAppearance {

/// Gives the application its font, palette and style. The first view shown does it if nobody has yet.
void install();

/// The stored theme. The shell applies it, at launch and after each change.
QProperty<QString> &setting();

/// Takes the stored theme: "light", "dark", or anything else to follow the system.
void apply(const QString &theme);

/// A binding that reads this follows the appearance. Every widget is repainted when it changes.
bool isDark();

/// Keeps a widget, and all within it, light or dark whatever the rest of the application is.
void fix(QWidget &widget, bool dark);

/// For the painting of one widget: while it exists, colours resolve to the appearance that is fixed there, if any.
class Painting {
public:
    explicit Painting(const QWidget *widget);
    ~Painting();
    Q_DISABLE_COPY_MOVE(Painting)

private:
    std::optional<bool> m_outer;
};

} // namespace DesktopAppearance
