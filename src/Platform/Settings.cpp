/*
 * Keeps preferences in memory as observable properties and mirrors them to a JSON file. A change
 * through set() starts a delayed save, which copies the values and queues the write on a worker.
 * reload() and flush() both end that delay first, the one to discard the unsaved values, the other
 * to write them at once.
 */
#include "Platform/Settings.h"

#include "Core/Clock.h"
#include "Core/Json.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"

#include <QDebug>
#include <QFile>

namespace {

// Long enough that dragging a slider does not write for each step.
constexpr auto saveDelay = 200ms;
constexpr QStringView ownDomain = u"settings";

QString settingsFile(QStringView domain)
{
    return u"%1/%2.json"_s.arg(configFolder(), domain);
}

} // namespace

JSONValue::Object storedSettings(QStringView domain)
{
    try {
        const QString path = settingsFile(domain);
        if (QFile::exists(path))
            return json::decode<JSONValue::Object>(readFile(path));
    } catch (const Failure &failure) {
        qWarning().noquote() << "Using default settings:" << failure.message();
    }
    return {};
}

void Settings::set(const QString &key, const JSONValue &value)
{
    QProperty<JSONValue> &current = m_values[key];
    if (current.valueBypassingBindings() == value)
        return;
    // A delay already running is left alone, so changes within 200 ms share one write. save()
    // reads the values only when it ends.
    if (!m_pendingSave.isRunning())
        m_pendingSave.start(saveSoon());
    current = value;
}

void Settings::reload()
{
    m_pendingSave.cancel();
    // A write still queued must land first, or the read below would return older contents.
    m_writer.waitUntilIdle();
    const JSONValue::Object stored = storedSettings(ownDomain);
    for (const QString &key : stored.keys())
        m_values.try_emplace(key);
    // Keys that the file lacks become null here, while their properties stay in place for their
    // observers.
    for (auto &[key, value] : m_values)
        value = stored.value(key);
}

void Settings::flush()
{
    if (m_pendingSave.isRunning()) {
        m_pendingSave.cancel();
        save();
    }
    m_writer.waitUntilIdle();
}

Task<> Settings::saveSoon()
{
    co_await sleepFor(saveDelay);
    save();
}

void Settings::save()
{
    JSONValue::Object stored;
    for (const auto &[key, property] : m_values) {
        // Null stands for a removed key, so leaving it out deletes it from the file.
        if (const JSONValue value = property.valueBypassingBindings(); !value.isNull())
            stored.insert(key, value);
    }
    // The worker gets its own copy and never touches m_values.
    m_writer.add([stored] {
        try {
            writePrivateFile(settingsFile(ownDomain), json::encode(stored));
        } catch (const Failure &failure) {
            qWarning().noquote() << failure.message();
        }
    });
}

Settings &settings()
{
    // Never destroyed, so that static Settings may go in any order.
    static Settings *const instance = [] {
        auto *made = new Settings;
        made->reload();
        return made;
    }();
    return *instance;
}
