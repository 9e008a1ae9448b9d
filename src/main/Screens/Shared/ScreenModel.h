#pragma once

#include "Core/Task.h"

#include <functional>
#include <memory>

class UserScope;
class Workspace;

/// The base of the model of a screen or a sheet. Its view owns it (see `withModel`), so a load in one of its task
/// slots ends when the user leaves; what changes the user's data goes through `runToTheEnd`.
class ScreenModel : public std::enable_shared_from_this<ScreenModel> {
public:
    explicit ScreenModel(Workspace &app);
    Q_DISABLE_COPY_MOVE(ScreenModel)

    Workspace &app;
    /// The user whom the screen was built for, null for a screen shown signed out. What the model begins for them
    /// acts on their scope, also once they have left, and never on whoever signs in next.
    const std::shared_ptr<UserScope> user;

    /// `action` as a callback for something that may outlive this model: it does nothing once the model is gone.
    std::function<void()> whileAlive(std::function<void()> action) const;

    /// What the view holds to keep this model alive.
    std::shared_ptr<const void> holdForView();

protected:
    ~ScreenModel() = default;

    /// False once the view is gone and only a task keeps the model alive.
    bool hasView() const { return !m_viewsHold.expired(); }

    /// Starts a task that goes on when the screen is closed, and keeps the model alive meanwhile. Begun for a user, it
    /// ends when they leave.
    void runToTheEnd(Task<> task);

private:
    std::weak_ptr<const void> m_viewsHold;
};
