// screenshots OUT_DIR [NAME...]: renders every registered shot (see
// shot_registry.h), offscreen and with test doubles for the platform
// services, at 1280 × 720, 1920 × 1080 and 800 × 600, one PNG per shot and
// size, named after both (e.g. "home-desktop-1920x1080.png"). NAMEs, when
// given, keep only the shots of those features or whose name starts with one
// of them.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>
#include <exception>

#include "capture.h"
#include "shot_registry.h"
#include "support/fakes/fake_services.h"
#include "ui/app/application_frame.h"

namespace {

bool selected(const QStringList& names, const QString& feature, const QString& shot) {
    if (names.isEmpty()) return true;
    for (const QString& name : names)
        if (name == feature || shot.startsWith(name)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        err << "usage: screenshots OUT_DIR [FEATURE|SHOT-PREFIX...]\n";
        return 2;
    }
    const QDir outDir(arguments[1]);
    if (!outDir.mkpath(QStringLiteral("."))) {
        err << "cannot create " << arguments[1] << "\n";
        return 1;
    }
    const QStringList names = arguments.mid(2);

    vorela::initialiseApplication(app);
    const vorela::test::ScopedFakeServices fakes;

    namespace shots = vorela::screenshots;
    int failures = 0;
    int taken = 0;
    for (const shots::FeatureShots& feature : shots::registeredShots()) {
        for (const shots::Shot& shot : feature.shots) {
            if (!selected(names, feature.feature, shot.name)) continue;
            for (const QSize size : shots::shotSizes()) {
                if (size.width() < shot.minWidth) continue;
                const QString file = outDir.filePath(shots::shotFileName(shot, size));
                try {
                    const QImage picture = shots::captureShot(shot, size);
                    if (picture.isNull() || !picture.save(file, "PNG")) throw std::runtime_error("not written");
                    out << file << Qt::endl;
                    ++taken;
                } catch (const std::exception& error) {
                    err << "could not take " << file << ": " << error.what() << Qt::endl;
                    ++failures;
                }
            }
        }
    }
    if (taken == 0 && failures == 0) {
        err << "no shot matches\n";
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
