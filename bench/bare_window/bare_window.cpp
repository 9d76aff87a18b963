// The baseline of the start-up benchmark: a bare Qt Widgets window of the
// same size as VORELA's, filled with one colour. Prints "first frame: N ms"
// (time since main was entered) after its first paint, then ends with 0.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QElapsedTimer& sinceStart) : sinceStart_(sinceStart) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x07, 0x07, 0x1a));
        if (reported_) return;
        reported_ = true;
        std::printf("first frame: %.1f ms\n", static_cast<double>(sinceStart_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

private:
    const QElapsedTimer& sinceStart_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    BareWindow window(sinceStart);
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
