#include "Design/Engine/Watcher.h"

#include "Design/Kit/View.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <map>
#include <set>

namespace ui {
namespace {

/// Views whose sizes feed back into each other must not keep the event loop from running.
constexpr int maximumLayoutsPerUpdate = 500;

class Updates final : public QObject {
public:
    using Order = std::pair<Watcher::Stage, quint64>;

    static Updates &instance()
    {
        // Never destroyed: static views may outlive any static of ours.
        static auto *updates = new Updates;
        return *updates;
    }

    void add(Order order, Watcher *watcher)
    {
        m_due.emplace(order, watcher);
        if (!m_running)
            post();
    }

    void remove(Order order) { m_due.erase(order); }

    void applyAtOnce(const std::function<void()> &change)
    {
        const auto isContent = [](const auto &due) { return due.first.first == Watcher::Stage::Content; };
        std::set<Order> waiting;
        for (const auto &due : m_due) {
            if (isContent(due))
                waiting.insert(due.first);
        }
        change();
        // In their order, as the update would run them, and any that they make due in turn.
        for (auto due = m_due.begin(); due != m_due.end() && isContent(*due);) {
            if (waiting.contains(due->first)) {
                ++due;
                continue;
            }
            const auto next = m_due.extract(due);
            next.mapped()->react();
            due = m_due.begin();
        }
    }

    void run()
    {
        if (m_running)
            return;
        const QScopedValueRollback running(m_running, true);
        for (int layouts = 0; !m_due.empty() && layouts < maximumLayoutsPerUpdate;) {
            const auto next = m_due.extract(m_due.begin());
            layouts += next.key().first == Watcher::Stage::Layout ? 1 : 0;
            next.mapped()->react();
        }
        if (!m_due.empty())
            post();
    }

private:
    void post()
    {
        // Ahead of painting, so that no frame shows half an update.
        if (!std::exchange(m_posted, true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

    void customEvent(QEvent *) override
    {
        m_posted = false;
        run();
    }

    std::map<Order, Watcher *> m_due;
    bool m_posted = false;
    bool m_running = false;
};

quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

} // namespace

Watcher::Watcher(std::function<void(Watcher &)> react, Stage stage)
    : m_order(stage, nextSerial()), m_react(std::move(react))
{}

Watcher::~Watcher()
{
    Updates::instance().remove(m_order);
}

void Watcher::track(const std::function<void()> &read)
{
    m_read = &read;
    m_dependencies.setBinding([this] {
        // The first evaluation reads; any later one is Qt telling us that a dependency changed.
        if (const auto *pending = std::exchange(m_read, nullptr))
            (*pending)();
        else
            schedule();
        return false;
    });
}

void Watcher::schedule()
{
    Updates::instance().add(m_order, this);
}

void settle()
{
    Updates::instance().run();
}

void applyAtOnce(const std::function<void()> &change)
{
    Updates::instance().applyAtOnce(change);
}

} // namespace ui
