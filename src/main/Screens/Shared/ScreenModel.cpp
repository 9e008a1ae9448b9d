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

std::shared_ptr<const void> ScreenModel::holdForView()
{
    // A pointer with a count of its own, which the tasks do not share.
    const auto hold = std::make_shared<std::shared_ptr<ScreenModel>>(shared_from_this());
    m_viewsHold = hold;
    return hold;
}

void ScreenModel::runToTheEnd(Task<> task)
{
    spawn(keepingAlive(shared_from_this(), std::move(task)));
}
