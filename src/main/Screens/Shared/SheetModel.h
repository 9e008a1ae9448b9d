#pragma once

#include "Screens/Shared/ScreenModel.h"

/// The base of a sheet's model.
class SheetModel : public ScreenModel {
public:
    SheetModel(Workspace &app, std::function<void()> dismiss) : ScreenModel(app), m_dismiss(std::move(dismiss)) {}

    void dismiss() const
    {
        if (m_isShown)
            m_dismiss();
    }

    /// From now on `dismiss` does nothing: a save that outlives its sheet must not close the next one.
    void markDismissed() { m_isShown = false; }

protected:
    ~SheetModel() = default;

private:
    const std::function<void()> m_dismiss;
    bool m_isShown = true;
};
