#include "Platform/Plugin.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"

#include <QFileInfo>

#include <dlfcn.h>

void *detail::loadPlugin(const QString &name)
{
    const QString path = u"%1/%2.so"_s.arg(pluginFolder(), name);
    void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NODELETE);
    void *entry = library ? ::dlsym(library, "quorvantaPlugin") : nullptr;
    if (!entry) {
        throw Failure(text("无法加载组件 %1：%2", "The %1 component couldn’t be loaded: %2")
                .arg(name, QString::fromLocal8Bit(::dlerror())));
    }
    return reinterpret_cast<void *(*)()>(entry)();
}

QString pluginFolder()
{
    // Not from QCoreApplication, which keeps the answer without a lock, and which a fuzzer does not have.
    static const QString programFolder = QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).path();
    return programFolder + u"/../" PLUGIN_PATH ""_s;
}
