#pragma once

#include <QStringList>

class QCoreApplication;

namespace vorela {

// Folders searched, in order, for Qt's own Spanish catalogue: the
// "translations" folder shipped beside the program, then Qt's installed one.
QStringList qtTranslationFolders();

// Installs Qt's Spanish catalogue so that Qt's own dialogs and buttons (file
// pickers, "Cancelar", "Abrir") speak the application's language. Returns
// false when no catalogue was found; the dialogs then stay in English.
bool installQtTranslations(QCoreApplication& app);

}  // namespace vorela
