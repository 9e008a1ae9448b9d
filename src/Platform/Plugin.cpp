#include "Platform/Plugin.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

void *detail::loadPlugin(const QString &name)
{
    const QString path = u"%1/../lib/quorvanta/%2.so"_s.arg(QCoreApplication::applicationDirPath(), name);
    void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NODELETE);
    void *entry = library ? ::dlsym(library, "quorvantaPlugin") : nullptr;
    if (!entry) {
        throw Failure(text("无法加载组件 %1：%2", "The %1 component couldn’t be loaded: %2")
                .arg(name, QString::fromLocal8Bit(::dlerror())));
    }
    return reinterpret_cast<void *(*)()>(entry)();
}
