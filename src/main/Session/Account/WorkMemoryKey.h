#pragma once

#include "Core/Task.h"

#include <QString>

#include <memory>

class DesktopAPI;
class UserScope;

/// A key with which a coding agent reaches the user's work memory.
struct WorkMemoryKey {
    QString apiKey;
    /// The part that may be shown.
    QString shownPrefix;
};

/// The key of the user's sign-in: the one made earlier in it, else a new one named `name`, which is then kept in their
/// scope for the rest of the sign-in and never written anywhere. The service's failure passes through.
Task<WorkMemoryKey> workMemoryKey(std::shared_ptr<UserScope> user, DesktopAPI *api, QString name);
