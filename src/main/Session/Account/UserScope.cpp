/*
 * Ties work and lists to one user: `end` sets a flag and cancels what runs, and `start` cancels
 * whatever is begun afterwards.
 */
#include "Session/Account/UserScope.h"

UserScope::UserScope(DesktopAPI &api, QString userID) : userID(std::move(userID)), jobs(api), conversations(api) {}

UserScope::~UserScope()
{
    end();
}

void UserScope::start(Task<> task)
{
    m_work.start(std::move(task));
    if (m_hasEnded)
        m_work.cancel();
}

void UserScope::end()
{
    m_hasEnded = true;
    m_work.cancel();
    jobs.forget();
    conversations.forget();
    memoryKey.reset();
}
