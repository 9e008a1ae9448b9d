#pragma once

#include "Core/TaskSlot.h"

#include <QProperty>
#include <QString>

/// Copies the text of one of a screen's items, and remembers which for as long as its button should say "Copied".
class ConfirmedCopy {
public:
    void copy(const QString &itemID, const QString &text);
    bool isConfirmedFor(const QString &itemID) const { return m_copiedID.value() == itemID; }

private:
    Task<> confirm(QString itemID);

    QProperty<std::optional<QString>> m_copiedID;
    TaskSlot m_confirmation;
};
