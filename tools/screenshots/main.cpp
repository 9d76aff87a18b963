// screenshots OUT_DIR: renders every screen built so far, offscreen and with
// test doubles for the platform services, at 1280 × 720, 1920 × 1080 and
// 800 × 600, one PNG per screen and size, named after both
// (e.g. "home-desktop-1920x1080.png").
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include "capture.h"
#include "screen_table.h"
#include "support/fakes/fake_services.h"
#include "ui/app/application_frame.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: screenshots OUT_DIR\n";
        return 2;
    }
    const QDir outDir(arguments[1]);
    if (!outDir.mkpath(QStringLiteral("."))) {
        err << "cannot create " << arguments[1] << "\n";
        return 1;
    }

    vorela::initialiseApplication(app);
    const vorela::test::ScopedFakeServices fakes;

    int failures = 0;
    for (const auto& row : vorela::screenshots::screenShotRows()) {
        for (const QSize size : vorela::screenshots::screenShotSizes()) {
            const QString file = outDir.filePath(vorela::screenshots::screenShotFileName(row, size));
            const QImage picture = vorela::screenshots::captureScreen(row, size);
            if (picture.isNull() || !picture.save(file, "PNG")) {
                err << "could not write " << file << "\n";
                ++failures;
                continue;
            }
            out << file << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
