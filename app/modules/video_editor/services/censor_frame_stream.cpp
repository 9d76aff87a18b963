#include "modules/video_editor/services/censor_frame_stream.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#include "modules/video_editor/services/bounded_queue.h"
#include "modules/video_editor/services/face_tracking.h"

namespace vorela {
namespace {

constexpr int kPollMs = 100;
// Frames waiting between two stages: enough to ride out a slow detection
// while the runs keep going, few enough to stay a few dozen MB.
constexpr std::size_t kQueuedFrames = 6;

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

// Reads the next whole frame into frame's pixels; false at the end of the
// decoded stream or when halted.
bool readFrame(QProcess& decoder, cv::Mat& frame, const std::function<bool()>& halted) {
    char* const data = reinterpret_cast<char*>(frame.data);
    const qint64 size = qint64(frame.total() * frame.elemSize());
    qint64 got = 0;
    while (got < size) {
        if (halted()) return false;
        const qint64 n = decoder.read(data + got, size - got);
        if (n > 0) {
            got += n;
            continue;
        }
        if (n < 0 || decoder.state() == QProcess::NotRunning) return false;
        decoder.waitForReadyRead(kPollMs);
    }
    return true;
}

// Hands a whole frame to the encoder; false when it is gone or when halted.
bool write(QProcess& encoder, const cv::Mat& frame, const std::function<bool()>& halted) {
    encoder.write(reinterpret_cast<const char*>(frame.data), qint64(frame.total() * frame.elemSize()));
    while (encoder.bytesToWrite() > 0) {
        if (halted() || encoder.state() == QProcess::NotRunning) return false;
        encoder.waitForBytesWritten(kPollMs);
    }
    return true;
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
    // Four stages, each on its own thread, joined by short queues: decoding
    // (the first run), following the faces (this thread: the detector),
    // pixelating, and encoding (the second run). Each run belongs to the
    // thread that feeds or drains it.
    CensorFrameStreamResult result;
    std::atomic_bool halt = false;         // stop, a failure, or the encoder gone
    std::atomic_bool encoderGone = false;  // it stopped reading before the end
    std::atomic_bool decodedWell = false;
    std::atomic_bool encodedWell = false;
    std::mutex errorMutex;
    const auto halted = [&] { return stop.load() || halt.load(); };
    const auto fail = [&](const QString& error) {
        {
            std::lock_guard lock(errorMutex);
            if (result.error.isEmpty()) result.error = error;
        }
        halt = true;
    };
    BoundedQueue<cv::Mat> decoded(kQueuedFrames, halted);
    BoundedQueue<FaceCensorFrames::Planned> planned(kQueuedFrames, halted);
    BoundedQueue<cv::Mat> rendered(kQueuedFrames, halted);
    const QString decodeLog = QDir(stream.logFolder).filePath(QStringLiteral("decode.log"));
    const QString encodeLog = QDir(stream.logFolder).filePath(QStringLiteral("encode.log"));

    // A stage that throws fails the stream; its run dies with its QProcess.
    const auto guarded = [&](const std::function<void()>& stage) {
        return [&fail, stage] {
            try {
                stage();
            } catch (const std::exception& error) {
                fail(QString::fromUtf8(error.what()));
            }
        };
    };

    std::thread decoding(guarded([&] {
        QProcess decoder;
        prepare(decoder, stream.program, stream.decodeArguments, decodeLog);
        decoder.setStandardInputFile(QProcess::nullDevice());
        decoder.start();
        if (!decoder.waitForStarted(-1)) {
            fail(QStringLiteral("No se pudo iniciar FFmpeg: ") + decoder.errorString());
        } else {
            while (!halted()) {
                cv::Mat frame(stream.frameSize, CV_8UC3);
                if (!readFrame(decoder, frame, halted) || !decoded.push(std::move(frame))) break;
            }
            while (!halted() && decoder.state() != QProcess::NotRunning) decoder.waitForFinished(kPollMs);
            stopProcess(decoder);
            decodedWell = endedWell(decoder);
        }
        decoded.close();
    }));

    std::thread pixelating(guarded([&] {
        while (std::optional<FaceCensorFrames::Planned> frame = planned.pop())
            if (!rendered.push(FaceCensorFrames::render(*frame, censor.output()))) break;
        rendered.close();
    }));

    std::thread encoding(guarded([&] {
        QProcess encoder;
        prepare(encoder, stream.program, stream.encodeArguments, encodeLog);
        encoder.setStandardOutputFile(QProcess::nullDevice());
        encoder.start();
        if (!encoder.waitForStarted(-1)) {
            fail(QStringLiteral("No se pudo iniciar FFmpeg: ") + encoder.errorString());
            return;
        }
        while (std::optional<cv::Mat> frame = rendered.pop()) {
            if (!frame->isContinuous() || frame->channels() != stream.outputChannels)
                throw std::runtime_error("un cuadro censurado no tiene el formato esperado");
            if (write(encoder, *frame, halted)) continue;
            // An encoder that stops early (at the end of its shortest
            // input) needs no more frames; the others stop with it.
            if (!halted()) encoderGone = true;
            halt = true;
            break;
        }
        if (!stop && (encoderGone || !halt)) {
            // Every frame is in (or none is wanted): the encoder finishes
            // the file once its input closes.
            encoder.closeWriteChannel();
            while (!stop && encoder.state() != QProcess::NotRunning) encoder.waitForFinished(kPollMs);
        }
        stopProcess(encoder);
        encodedWell = endedWell(encoder);
    }));

    try {
        const auto hand = [&](QList<FaceCensorFrames::Planned> frames) {
            for (FaceCensorFrames::Planned& frame : frames)
                if (!planned.push(std::move(frame))) return false;
            return true;
        };
        bool open = true;
        while (open) {
            std::optional<cv::Mat> frame = decoded.pop();
            if (!frame) break;
            open = hand(censor.plan(std::move(*frame)));
            ++result.frames;
            if (frameDone) frameDone(result.frames);
        }
        if (open && !halted()) hand(censor.planRest());
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    planned.close();
    decoding.join();
    pixelating.join();
    encoding.join();

    result.decodeLog = readLog(decodeLog);
    result.encodeLog = readLog(encodeLog);
    result.cancelled = stop;
    const bool decodedAll = encoderGone || decodedWell;
    result.success = !result.cancelled && result.error.isEmpty() && result.frames > 0 && decodedAll && encodedWell;
    return result;
}

}  // namespace vorela
