#include "Core/Activity.h"

namespace {

template <class Message> Task<> report(QProperty<Message> *error, Task<> task)
{
    error->setValue(Message());
    try {
        co_await task;
    } catch (const std::exception &failure) {
        error->setValue(messageOf(failure));
    }
}

} // namespace

Task<> reportingTo(QProperty<QString> &error, Task<> task)
{
    return report(&error, std::move(task));
}

Task<> reportingTo(QProperty<std::optional<QString>> &error, Task<> task)
{
    return report(&error, std::move(task));
}
