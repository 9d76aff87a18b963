#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace vorela::test {

// Runs ffmpeg with the given arguments (overwriting, quiet); true on success.
inline bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} +
                     arguments);
    return ffmpeg.waitForFinished(60'000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// A test-pattern clip with a tone: size w×h, 30 fps, seconds long, H.264 +
// AAC in MP4.
inline bool makeTestClip(const QString& path, int w, int h, double seconds) {
    const QString duration = QString::number(seconds);
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x%2:rate=30").arg(w).arg(h),
                      "-f", "lavfi", "-i", "sine=frequency=440", "-t", duration, "-c:v", "libx264",
                      "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path});
}

// A tone of the given length as MP3.
inline bool makeTone(const QString& path, double seconds) {
    return runFfmpeg({"-f", "lavfi", "-i",
                      QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:a",
                      "libmp3lame", path});
}

// Spins the event loop until condition holds or timeoutMs passed; answers
// the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace vorela::test
