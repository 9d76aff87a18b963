#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "ui/app/qt_translations.h"

using namespace vorela;

// Qt's own dialogs (file pickers, standard buttons) read their texts from
// Qt's catalogue; once it is installed they speak Spanish like the rest.
TEST(QtTranslationsTest, QtsOwnDialogTextsComeOutInSpanish) {
    QCoreApplication& app = *QCoreApplication::instance();
    ASSERT_TRUE(installQtTranslations(app)) << "no qtbase_es catalogue in " << qtTranslationFolders().join(", ").toStdString();

    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Abrir"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

    for (QTranslator* translator : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
