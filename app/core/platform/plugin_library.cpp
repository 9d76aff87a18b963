#include "core/platform/plugin_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QThreadPool>

#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif

namespace vorela {

namespace {

// Every plug-in the application opens, for the background preload.
constexpr const char* kPlugins[] = {"vorela_mpv", "vorela_imgcodecs"};

}  // namespace

QString pluginFolder() {
#ifndef Q_OS_WIN
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&pluginFolder), &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    // Windows keeps the application's libraries beside the executable.
    return QCoreApplication::applicationDirPath();
}

QFunctionPointer pluginEntry(const char* plugin, const char* entry, QString* error) {
    // QLibrary keeps the library loaded (and shares one handle per file) once
    // a symbol has been resolved, whichever QLibrary object asked.
    QLibrary library(QDir(pluginFolder()).filePath(QString::fromLatin1(plugin)));
    const QFunctionPointer address = library.resolve(entry);
    if (!address && error) *error = library.errorString();
    return address;
}

void preloadPlugins() {
    QThreadPool::globalInstance()->start([] {
        for (const char* plugin : kPlugins) {
            QLibrary library(QDir(pluginFolder()).filePath(QString::fromLatin1(plugin)));
            library.load();
        }
    });
}

}  // namespace vorela
