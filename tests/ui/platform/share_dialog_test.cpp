/*
 * Drives the share dialog through its own buttons and reads the result from the real application
 * clipboard and the status text. Whether the path exists when the dialog is built decides which of
 * the two tested states it shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "ui/platform/share_dialog.h"

namespace vorela {
namespace {

TEST(ShareDialog, CopyPutsTheFileAndTheTextOnTheClipboard) {
    QTemporaryDir dir;
    const QString path = dir.filePath("foto editada.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file may stay empty: it only has to exist before the dialog is constructed.
    f.close();

    ShareDialog dialog(path, "Editado con VORELA");
    EXPECT_EQ(dialog.windowTitle(), "Compartir");
    ASSERT_TRUE(dialog.copyButton()->isEnabled());
    dialog.copyButton()->click();

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // One copy carries both forms, the file as a URL and the caption as text.
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls().first().toLocalFile(), path);
    EXPECT_EQ(data->text(), "Editado con VORELA");
    EXPECT_TRUE(dialog.statusText().startsWith("Copiado"));
}

TEST(ShareDialog, AMissingFileOffersOnlyClosing) {
    ShareDialog dialog("/no/existe.mp4", "Editado con VORELA");
    EXPECT_FALSE(dialog.copyButton()->isEnabled());
    EXPECT_FALSE(dialog.revealButton()->isEnabled());
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    EXPECT_EQ(dialog.statusText(), "No encontré el archivo para compartir.");
}

}  // namespace
}  // namespace vorela
