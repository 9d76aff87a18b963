#include "modules/video_editor/services/censor_frame_stream.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <exception>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#include "modules/video_editor/services/face_tracking.h"

namespace vorela {
namespace {

constexpr int kPollMs = 100;

void prepare(QProcess& process, const QString& program, const QStringList& arguments, const QString& log) {
    process.setProgram(program);
    process.setArguments(QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                     QStringLiteral("-loglevel"), QStringLiteral("error")} +
                         arguments);
    process.setStandardErrorFile(log);
#ifdef Q_OS_LINUX
    // The runs go with this thread if the program dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
}

void stopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(-1);
}

bool endedWell(const QProcess& process) {
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString readLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(1 << 20));
}

}  // namespace

QStringList rawFrameInputArguments(cv::Size size, int channels) {
    return {QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
            channels == 4 ? QStringLiteral("bgra") : QStringLiteral("bgr24"), QStringLiteral("-s"),
            QStringLiteral("%1x%2").arg(size.width).arg(size.height)};
}

cv::Size reducedFrameSize(int width, int height, int maxWidth) {
    const int w = std::max(2, std::min(width, maxWidth) / 2 * 2);
    const int h = std::max(2, int(std::lround(double(height) * w / std::max(1, width) / 2.0)) * 2);
    return {w, h};
}

CensorFrameStreamResult runCensorFrameStream(const CensorFrameStream& stream, FaceCensorFrames& censor,
                                             const std::atomic_bool& stop, const std::function<void(int)>& frameDone) {
    CensorFrameStreamResult result;
    const QString decodeLog = QDir(stream.logFolder).filePath(QStringLiteral("decode.log"));
    const QString encodeLog = QDir(stream.logFolder).filePath(QStringLiteral("encode.log"));
    QProcess decoder, encoder;
    prepare(decoder, stream.program, stream.decodeArguments, decodeLog);
    decoder.setStandardInputFile(QProcess::nullDevice());
    prepare(encoder, stream.program, stream.encodeArguments, encodeLog);
    encoder.setStandardOutputFile(QProcess::nullDevice());

    const auto finish = [&] {
        stopProcess(decoder);
        stopProcess(encoder);
        result.decodeLog = readLog(decodeLog);
        result.encodeLog = readLog(encodeLog);
        return result;
    };

    encoder.start();
    decoder.start();
    if (!encoder.waitForStarted(-1) || !decoder.waitForStarted(-1)) {
        result.error = QStringLiteral("No se pudo iniciar FFmpeg: ") +
                       (encoder.error() != QProcess::UnknownError ? encoder.errorString() : decoder.errorString());
        return finish();
    }

    const qint64 frameBytes = qint64(stream.frameSize.width) * stream.frameSize.height * 3;
    QByteArray buffer;
    buffer.reserve(frameBytes);
    // The next whole frame; false at the end of the decoded stream or on stop.
    const auto readFrame = [&]() -> bool {
        buffer.clear();
        while (buffer.size() < frameBytes) {
            if (stop) return false;
            if (decoder.bytesAvailable() > 0) {
                buffer += decoder.read(frameBytes - buffer.size());
                continue;
            }
            if (decoder.state() == QProcess::NotRunning) return false;
            decoder.waitForReadyRead(kPollMs);
        }
        return true;
    };
    // False when the encoder is gone (or on stop).
    const auto write = [&](const cv::Mat& frame) -> bool {
        CV_Assert(frame.isContinuous() && frame.channels() == stream.outputChannels);
        encoder.write(reinterpret_cast<const char*>(frame.data), qint64(frame.total() * frame.elemSize()));
        while (encoder.bytesToWrite() > 0) {
            if (stop || encoder.state() == QProcess::NotRunning) return false;
            encoder.waitForBytesWritten(kPollMs);
        }
        return true;
    };

    bool encoderOpen = true;
    try {
        while (encoderOpen && readFrame()) {
            cv::Mat frame(stream.frameSize, CV_8UC3, buffer.data());
            const QList<cv::Mat> done = censor.push(frame.clone());
            ++result.frames;
            if (frameDone) frameDone(result.frames);
            for (const cv::Mat& out : done)
                if (!(encoderOpen = write(out))) break;
        }
        if (encoderOpen && !stop) {
            for (const cv::Mat& out : censor.finish())
                if (!(encoderOpen = write(out))) break;
        }
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
        return finish();
    }
    if (stop) {
        result.cancelled = true;
        return finish();
    }
    // The decoder has ended (or is no longer needed); the encoder finishes
    // the file once its input closes.
    encoder.closeWriteChannel();
    while (encoder.state() != QProcess::NotRunning) {
        if (stop) {
            result.cancelled = true;
            return finish();
        }
        encoder.waitForFinished(kPollMs);
    }
    if (decoder.state() != QProcess::NotRunning && encoderOpen) decoder.waitForFinished(-1);
    const bool decoded = !encoderOpen || endedWell(decoder);  // an encoder that stopped early needs no more frames
    result.success = result.frames > 0 && decoded && endedWell(encoder);
    return finish();
}

}  // namespace vorela
