/*
 * Ties callbacks, the view and running tasks to the model's lifetime through one shared count, so
 * a shared_ptr must own the model before these methods are called.
 */
#include "Screens/Shared/ScreenModel.h"

#include "Core/TaskAdapters.h"
#include "Core/TaskSlot.h"
#include "Session/Workspace.h"

ScreenModel::ScreenModel(Workspace &app) : app(app), user(app.userScope()) {}

std::function<void()> ScreenModel::whileAlive(std::function<void()> action) const
{
    return [model = weak_from_this(), action = std::move(action)] {
        // The named lock keeps the model alive until `action` returns.
        if (const auto alive = model.lock())
            action();
    };
}

std::shared_ptr<const void> ScreenModel::holdForView()
{
    // A pointer with a count of its own, which the tasks do not share.
    const auto hold = std::make_shared<std::shared_ptr<ScreenModel>>(shared_from_this());
    // Kept weakly, so `hasView` turns false once the view lets go, whatever tasks still hold the
    // model.
    m_viewsHold = hold;
    return hold;
}

void ScreenModel::runToTheEnd(Task<> task)
{
    Task<> kept = keepingAlive(shared_from_this(), std::move(task));
    if (user)
        user->start(std::move(kept));
    else
        spawn(std::move(kept));
}
