/*
 * Finds and works controls of other programs over the accessibility bus. launchBus starts that bus
 * and connects to it; contentOf then walks from the registry's root through programs and windows
 * to a flat list of visible objects. Nothing is cached: each query asks the programs again, and
 * useControl repeats the whole walk until an action succeeds. Failed calls turn into empty values,
 * so objects that vanish during a walk do not break it.
 */
#include "support/ScreenReader.h"

#include "support/RunningProgram.h"
#include "support/Testing.h"

#include <QDBusArgument>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

const QString busName = u"accessibility"_s;

/// The bit numbers of AT-SPI's states.
enum class Is { editable = 7, enabled = 8, focused = 12, visible = 30 };

/// An object of the tree. Its program may remove it at any moment; it then has no name, state or children.
class Accessible {
public:
    Accessible(QDBusConnection bus, QString service, QString path)
        : m_bus(std::move(bus)), m_service(std::move(service)), m_path(std::move(path))
    {}

    QString name() const
    {
        const QDBusReply<QDBusVariant> reply =
            call(u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {u"org.a11y.atspi.Accessible"_s, u"Name"_s});
        // After a failed call the variant is invalid and the name empty, which namesOf drops.
        return reply.value().variant().toString();
    }

    bool is(Is state) const
    {
        // The states come as 32-bit words, and those in `Is` all lie in the first. For 0x40000100
        // bits 8 and 30 are set: enabled and visible, but not focused. Without an answer the word
        // is 0 and every state false.
        const auto words = qdbus_cast<QList<uint>>(ask(u"Accessible"_s, u"GetState"_s));
        return (words.value(0) >> static_cast<int>(state) & 1) != 0;
    }

    std::vector<Accessible> children() const
    {
        const QVariant reply = ask(u"Accessible"_s, u"GetChildren"_s);
        if (!reply.isValid())
            return {};
        std::vector<Accessible> all;
        // It must be const: that selects the overloads of beginArray and beginStructure that read,
        // where the others would write.
        const auto references = reply.value<QDBusArgument>();
        references.beginArray();
        while (!references.atEnd()) {
            QString service;
            QDBusObjectPath path;
            references.beginStructure();
            references >> service >> path;
            references.endStructure();
            all.emplace_back(m_bus, service, path.path());
        }
        references.endArray();
        return all;
    }

    /// False if it is no button.
    bool press() const
    {
        // The name is checked first, so that an action of another kind is not set off.
        return ask(u"Action"_s, u"GetName"_s, {0}) == u"Press"_s && ask(u"Action"_s, u"DoAction"_s, {0}).toBool();
    }

    /// Whether it has the focus by now.
    bool takeFocus() const
    {
        // The answer is ignored and the state asked instead. The focus may arrive later, in which
        // case useControl tries again.
        ask(u"Component"_s, u"GrabFocus"_s);
        return is(Is::focused);
    }

private:
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, m_path, interface, method);
        message.setArguments(arguments);
        return m_bus.call(message);
    }

    QVariant ask(const QString &interface, const QString &method, const QVariantList &arguments = {}) const
    {
        const QDBusMessage reply = call(u"org.a11y.atspi."_s + interface, method, arguments);
        // An error message becomes an invalid QVariant, which callers can tell from an answer.
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
    }

    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
};

void appendVisible(const Accessible &object, std::vector<Accessible> &all)
{
    // An invisible object hides its whole subtree. Parents are added before their children, which
    // gives the reading order.
    if (!object.is(Is::visible))
        return;
    all.push_back(object);
    for (const Accessible &child : object.children())
        appendVisible(child, all);
}

std::vector<Accessible> contentOf(const QDBusConnection &bus, const QString &title)
{
    std::vector<Accessible> all;
    const Accessible desktop(bus, u"org.a11y.atspi.Registry"_s, u"/org/a11y/atspi/accessible/root"_s);
    for (const Accessible &program : desktop.children()) {
        // Windows that share the title all contribute to the list.
        for (const Accessible &window : program.children()) {
            if (window.name() == title)
                appendVisible(window, all);
        }
    }
    return all;
}

QStringList namesOf(const std::vector<Accessible> &objects)
{
    QStringList names;
    for (const Accessible &object : objects)
        names.append(object.name());
    names.removeAll(QString());
    return names;
}

/// Tries `use` on the enabled objects of that name until it succeeds with one.
void useControl(const QDBusConnection &bus, const QString &window, const QString &name,
    const std::function<bool(const Accessible &)> &use)
{
    const auto tryOne = [&](const Accessible &object) {
        return object.name() == name && object.is(Is::enabled) && use(object);
    };
    // Each round reads the tree afresh, and any_of stops at the first object on which `use`
    // succeeds, so a button is not pressed twice.
    if (waitUntil([&] { return std::ranges::any_of(contentOf(bus, window), tryOne); }))
        return;
    const QString shown = namesOf(contentOf(bus, window)).join(u" | ");
    throw std::runtime_error(u"\"%1\" cannot be used. Shown: %2"_s.arg(name, shown).toStdString());
}

QDBusConnection launchBus(QProcess &launcher)
{
    launcher.start(u"/usr/libexec/at-spi-bus-launcher"_s, {u"--launch-immediately"_s, u"--screen-reader=1"_s});
    const QString service = u"org.a11y.Bus"_s;
    const auto question = QDBusMessage::createMethodCall(service, u"/org/a11y/bus"_s, service, u"GetAddress"_s);
    QDBusReply<QString> address;
    // Until the launcher has taken its name on the session bus the call gives an error, so it is
    // repeated.
    if (!waitUntil([&] { return (address = QDBusConnection::sessionBus().call(question)).isValid(); }))
        throw std::runtime_error("The accessibility bus did not start.");
    return QDBusConnection::connectToBus(address, busName);
}

} // namespace

// m_busLauncher is declared before m_bus and so already exists when launchBus starts it; the two
// members must stay in that order.
ScreenReader::ScreenReader() : m_bus(launchBus(m_busLauncher)) {}

ScreenReader::~ScreenReader()
{
    // The connection is dropped before the bus behind it is ended.
    QDBusConnection::disconnectFromBus(busName);
    m_busLauncher.terminate();
    m_busLauncher.waitForFinished();
}

QStringList ScreenReader::texts(const QString &window) const
{
    return namesOf(contentOf(m_bus, window));
}

bool ScreenReader::shows(const QString &window, const QString &words) const
{
    return !texts(window).filter(words).isEmpty();
}

void ScreenReader::press(const QString &window, const QString &button) const
{
    useControl(m_bus, window, button, &Accessible::press);
}

void ScreenReader::enter(const QString &window, const QString &field, const QString &characters) const
{
    useControl(m_bus, window, field,
        [](const Accessible &control) { return control.is(Is::editable) && control.takeFocus(); });
    // The keys go to whatever has the focus, so this must follow useControl, which returns once
    // the field has it. The "--" keeps characters that begin with a dash from being read as
    // options.
    xdotool({u"type"_s, u"--"_s, characters});
    xdotool({u"key"_s, u"Return"_s});
}
