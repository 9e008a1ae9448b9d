/*
 * Shows the toolbar at once while any of three flags holds it, and hides it 500 ms after
 * `schedule` finds none set. A flag's change calls `schedule`; `reveal` cancels a pending hide.
 */
#include "Screens/Prompt/ToolbarState.h"

#include "Core/Clock.h"

namespace {

constexpr auto hideDelay = 500ms;

} // namespace

ToolbarState::ToolbarState()
{
    for (const QProperty<bool> *hold : std::initializer_list<const QProperty<bool> *>{&pinned, &palette, &insidePanel})
        m_holds.push_back(observe(*hold, [this] { schedule(); }));
}

void ToolbarState::schedule()
{
    if (pinned || palette || insidePanel)
        reveal();
    else
        m_timer.start(hideShortly());
}

void ToolbarState::reveal()
{
    m_timer.cancel();
    revealed = true;
}

Task<> ToolbarState::hideShortly()
{
    co_await sleepFor(hideDelay);
    revealed = false;
}
