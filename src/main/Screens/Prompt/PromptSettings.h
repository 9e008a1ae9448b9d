#pragma once

#include "Design/Theme.h"
#include "Platform/Settings.h"

#include <QColor>

/// How the user wants the teleprompter's text shown. What is stored may be anything, so it is read through here.
class PromptSettings {
public:
    static constexpr double smallestSize = Theme::Type::smallestPrompt;
    static constexpr double largestSize = Theme::Type::largestPrompt;

    /// The panel's height follows its text.
    Setting<bool> fit{u"autoHeight"_s, true};

    double size() const;
    void enlarge(int steps);

    QColor ink() const;
    void setInk(const QColor &ink);

    /// The backdrop's opacity.
    double shade() const;
    void setShade(double shade);
    bool hasChosenShade() const;

private:
    Setting<double> m_size{u"pointSize"_s, 26};
    Setting<QString> m_ink{u"ink"_s, u"000000"_s};
    static constexpr auto shadeKey = "shade";
    Setting<double> m_shade{shadeKey, 0};
};

/// Dark ink gets a white backdrop and halo, light ink black ones.
bool isDarkInk(const QColor &ink);

/// Six upper-case hexadecimal digits, as colours are stored.
QString colorText(const QColor &color);

/// Takes over the settings of the separate teleprompter that came before this application, once, and retires its ink.
void migratePromptSettings();
