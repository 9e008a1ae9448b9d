#include "Screens/Shared/ScreenModel.h"

#include "Core/TaskAdapters.h"
#include "Core/TaskSlot.h"

std::function<void()> ScreenModel::whileAlive(std::function<void()> action) const
{
    return [model = weak_from_this(), action = std::move(action)] {
        if (const auto alive = model.lock())
            action();
    };
}

void ScreenModel::runToTheEnd(Task<> task)
{
    spawn(keepingAlive(shared_from_this(), std::move(task)));
}
