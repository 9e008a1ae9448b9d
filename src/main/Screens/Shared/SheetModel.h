#pragma once

#include "Screens/Shared/ScreenModel.h"

/// The base of a sheet's model.
class SheetModel : public ScreenModel {
public:
    SheetModel(Workspace &app, std::function<void()> dismiss) : ScreenModel(app), m_dismiss(std::move(dismiss)) {}

    /// Does nothing once the sheet is closed: a save that outlives its sheet must not close the next one.
    void dismiss() const
    {
        if (hasView())
            m_dismiss();
    }

protected:
    ~SheetModel() = default;

private:
    const std::function<void()> m_dismiss;
};
