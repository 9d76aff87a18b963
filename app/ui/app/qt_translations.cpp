/*
 * Looks for Qt's Spanish catalogue in a list of folders and installs the first one that loads.
 */
#include "ui/app/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorela {

QStringList qtTranslationFolders() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool installQtTranslations(QCoreApplication& app) {
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    for (const QString& folder : qtTranslationFolders()) {
        // Owned by the application, because an installed translator must live as long as it is in
        // use; one that fails to load is deleted at once.
        auto* translator = new QTranslator(&app);
        if (translator->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

}  // namespace vorela
