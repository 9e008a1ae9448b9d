/*
 * Supplies the fallback model, the price label and the reading of a chat model.
 */
#include "Services/DesktopAPI/ChatModelCatalog.h"

#include "Core/Json.h"

#include <cmath>

namespace {

constexpr double referenceOutputPrice = 0.6;

} // namespace

const DesktopChatModel &DesktopChatModel::autoFallback()
{
    // Made once, on the first call, so the returned reference stays valid.
    static const DesktopChatModel model{.id = "auto", .displayName = "Auto", .provider = "auto", .icon = "lucide:atom"};
    return model;
}

std::optional<QString> DesktopChatModel::multiplierText() const
{
    // A missing, zero or negative price gives no label.
    if (!pricing || pricing->output.value_or(0) <= 0)
        return std::nullopt;
    const double multiple = *pricing->output / referenceOutputPrice;
    // A price of 0.3 gives "0.5x"; 2.0 gives 3.33, shown as "3x".
    return multiple < 1 ? QString::asprintf("%.1fx", multiple) : QString::asprintf("%.0fx", std::round(multiple));
}

DesktopChatModel DesktopChatModel::fromJSON(const json::Reader &reader)
{
    auto model = json::readFields<DesktopChatModel>(reader);
    if (model.displayName.isEmpty())
        model.displayName = model.id;
    return model;
}
