#pragma once

#include <QString>

// Heavy engines live in src/Plugins and are loaded on first use, so that they cost nothing at start-up. A plug-in
// implements one abstract interface and may use Qt and our header-only types, Failure among them.

/// Names the class that a plug-in provides. Write it once, in the plug-in.
#define QUORVANTA_PLUGIN(Interface, Implementation) \
    extern "C" Q_DECL_EXPORT void *quorvantaPlugin() \
    { \
        static Interface *const instance = new Implementation; \
        return instance; \
    }

/// Where the plug-ins lie, and the helper programs beside them.
QString pluginFolder();

namespace detail {
void *loadPlugin(const QString &name);
}

/// The one instance of the plug-in `name`, which is never unloaded. Throws Failure. Callable from any thread.
template <class Interface> Interface &loadPlugin(const QString &name)
{
    return *static_cast<Interface *>(detail::loadPlugin(name));
}
