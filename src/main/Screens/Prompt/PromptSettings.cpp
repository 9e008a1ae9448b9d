/*
 * Reads and writes the teleprompter's display settings, and turns stored values that are out of
 * range or unreadable into usable ones. Sizes and shades are clamped on reading, and an ink that
 * cannot be parsed becomes black.
 */
#include "Screens/Prompt/PromptSettings.h"

#include <QRegularExpression>

namespace {

constexpr double sizeStep = 2;
constexpr float brightestDarkInk = 0.55F;

std::optional<QColor> colorFromText(const QString &stored)
{
    // toLongLong() alone would also take surrounding spaces and a 0x prefix.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(u"[+-]?[0-9a-fA-F]+"));
    bool fits = false;
    const qint64 value = stored.toLongLong(&fits, 16);
    if (!fits || !number.match(stored).hasMatch())
        return {};
    // Keeps the low 24 bits: FF16202D gives 16202D.
    return QColor::fromRgb(static_cast<QRgb>(value & RGB_MASK));
}

void adoptOlderSettings()
{
    const JSONValue::Object older = storedSettings(u"prompt");
    for (const char *key :
        {"pointSize", "ink", "shade", "autoHeight", "toolbarPinned", "NSWindow Frame QuorvantaPrompt"}) {
        if (!settings().contains(key))
            settings().set(key, older.value(key));
    }
}

} // namespace

double PromptSettings::size() const
{
    return std::clamp(m_size.value(), smallestSize, largestSize);
}

void PromptSettings::enlarge(int steps)
{
    // Starts from the clamped size, so a stored value far out of range does not swallow the first
    // steps. From 26, one step down gives 24.
    m_size = std::clamp(size() + steps * sizeStep, smallestSize, largestSize);
}

QColor PromptSettings::ink() const
{
    return colorFromText(m_ink).value_or(Qt::black);
}

void PromptSettings::setInk(const QColor &ink)
{
    m_ink = colorText(ink);
}

double PromptSettings::shade() const
{
    return std::clamp(m_shade.value(), 0.0, 1.0);
}

void PromptSettings::setShade(double shade)
{
    // Not through `m_shade`, which would not store a choice that equals the default.
    settings().set(shadeKey, shade);
}

bool PromptSettings::hasChosenShade() const
{
    return settings().contains(shadeKey);
}

bool isDarkInk(const QColor &ink)
{
    // The value is the strongest of the three channels: 16202D has 45 of 255, about 0.18, and is
    // dark, while pure blue has 1 and counts as light.
    return ink.valueF() < brightestDarkInk;
}

QString colorText(const QColor &color)
{
    return color.name().sliced(1).toUpper();
}

void migratePromptSettings()
{
    if (Setting<bool> migrated(u"migratedPrompt"_s, false); !migrated) {
        adoptOlderSettings();
        migrated = true;
    }
    // Comes after the adoption, which may just have brought this ink in.
    if (Setting<QString> ink(u"ink"_s, {}); ink.value() == u"16202D")
        ink = u"000000"_s;
}
