#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vorela::test {

// Runs the ffmpeg on the PATH with args (blocking; fixtures only). True on
// return code 0.
inline bool runFfmpegDirectly(const QStringList& args, QString* log = nullptr) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-y")} + args);
    p.waitForFinished(120000);
    if (log) *log = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A short test clip: moving test picture (the given lavfi source) at size,
// with a sine tone unless silent.
inline bool makeTestVideo(const QString& path, double seconds, int width, int height, bool withAudio = true,
                          const QString& source = QStringLiteral("testsrc2"), int frequency = 440) {
    QStringList args = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("%1%2s=%3x%4:r=30:d=%5")
                            .arg(source, source.contains(u'=') ? QStringLiteral(":") : QStringLiteral("="))
                            .arg(width)
                            .arg(height)
                            .arg(seconds)};
    if (withAudio) {
        args += {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("sine=f=%1:sample_rate=44100:d=%2").arg(frequency).arg(seconds)};
    }
    args += {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    if (withAudio) args += {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")};
    args << path;
    return runFfmpegDirectly(args);
}

// The astronaut portrait, scaled to face×face pixels, drifting right (from
// x = 20, 40 px a second, at y = 10) over a plain blue-grey picture of
// width×height for seconds, with a tone: a clip with one moving face.
inline bool makeMovingFaceVideo(const QString& path, const QString& portrait, double seconds, int width, int height,
                                int face, QString* log = nullptr) {
    const QString d = QString::number(seconds);
    return runFfmpegDirectly(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=0x40607a:s=%1x%2:r=30:d=%3").arg(width).arg(height).arg(d), QStringLiteral("-loop"),
         QStringLiteral("1"), QStringLiteral("-i"), portrait, QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("sine=f=440:sample_rate=44100:d=%1").arg(d),
         QStringLiteral("-filter_complex"),
         QStringLiteral("[1:v]scale=%1:%1,format=rgba[f];[0:v][f]overlay=x='20+40*t':y=10:shortest=1,format=yuv420p[v]")
             .arg(face),
         QStringLiteral("-map"), QStringLiteral("[v]"), QStringLiteral("-map"), QStringLiteral("2:a"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
         QStringLiteral("-crf"), QStringLiteral("16"), QStringLiteral("-c:a"), QStringLiteral("aac"),
         QStringLiteral("-t"), d, path},
        log);
}

inline bool makeTestAudio(const QString& path, double seconds, int frequency = 660) {
    return runFfmpegDirectly({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=f=%1:sample_rate=44100:d=%2").arg(frequency).arg(seconds),
                              QStringLiteral("-c:a"), QStringLiteral("aac"), path});
}

}  // namespace vorela::test
