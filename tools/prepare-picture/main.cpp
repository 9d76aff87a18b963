// Build step: writes the prepared (decoded, premultiplied) form of a picture
// that the application shows before its first frame.
// Usage: prepare-picture IN.png OUT.vraw

#include <QCoreApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include "ui/paint/prepared_picture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: prepare-picture IN.png OUT.vraw\n");
        return 2;
    }
    const QImage image(args[1]);
    if (image.isNull()) {
        std::fprintf(stderr, "prepare-picture: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(vorela::preparedPictureBytes(image)) < 0 || !out.commit()) {
        std::fprintf(stderr, "prepare-picture: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
