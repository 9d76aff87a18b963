#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace vorela::test {

// The names of this process's living children (Linux: read from /proc).
inline QStringList childProcessNames() {
    QStringList names;
    const QString self = QString::number(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (comm) state ppid ...": comm may hold blanks, so split after ')'.
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype open = line.indexOf(u'('), close = line.lastIndexOf(u')');
        if (open < 0 || close < open) continue;
        const QStringList rest = line.mid(close + 2).split(u' ');
        if (rest.size() < 2 || rest[0] == QLatin1String("Z") || rest[1] != self) continue;
        names << line.mid(open + 1, close - open - 1);
    }
    return names;
}

inline int childProcessCount(const QString& name) {
    return static_cast<int>(childProcessNames().count(name));
}

}  // namespace vorela::test
