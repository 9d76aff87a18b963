#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("VORELA"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return app.exec();
}
