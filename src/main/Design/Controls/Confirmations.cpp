/*
 * Turns a question into a dialog with Cancel first and the destructive button second. Cancel has
 * no action of its own, so only the second button carries `act`.
 */
#include "Design/Controls/Confirmations.h"

#include "Localisation/DesktopL10n.h"

namespace ui {

Dialog confirmation(Confirmation confirmation)
{
    static const Phrase cancel = DesktopL10n::text("common.cancel", text("取消", "Cancel"));
    return {
        .title = std::move(confirmation.title),
        .message = std::move(confirmation.message),
        .buttons = {{.title = cancel, .role = ButtonRole::Cancel},
            {std::move(confirmation.confirm), std::move(confirmation.act), ButtonRole::Destructive}},
    };
}

} // namespace ui
