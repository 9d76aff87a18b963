/*
 * Writes a reduced PNG copy of a picture, trying up to three widths until one file is written. The
 * picture is decoded once and each attempt scales from that full decode. A failed attempt adds a
 * log line for the caller and moves on to the next width; the first success ends the loop.
 */
#include "modules/photo_editor/photo_ai_work_copy.h"

#include <QDir>
#include <opencv2/imgproc.hpp>

#include "media/photo_files.h"
#include "media/photo_image_io.h"

namespace vorela {

AiWorkCopyResult makeAiWorkingCopy(const QString& path, const QString& folder, int targetWidth,
                                   qint64 micros) {
    AiWorkCopyResult result;
    const cv::Mat decoded = decodePhotoFile(path);
    for (const int width : {targetWidth, 2048, 1600}) {
        const auto fail = [&](const QString& why) {
            result.logLines << QStringLiteral("AI native downsample %1 failed: %2").arg(width).arg(why);
        };
        try {
            if (decoded.empty()) {
                // An undecodable picture passes here for each width, so it leaves three log lines
                // and no path.
                fail(QStringLiteral("the picture could not be decoded"));
                continue;
            }
            // This shares the decoded pixels. The resize below has a different size and so
            // allocates its own buffer, leaving decoded intact for a later attempt.
            cv::Mat scaled = decoded;
            if (decoded.cols > width) {
                // A 6000 × 4000 picture at width 2048 gets height 1365; the minimum of 1 keeps
                // extremely flat pictures valid.
                const int height = std::max(
                    1, static_cast<int>(std::lround(double(decoded.rows) * width / decoded.cols)));
                cv::resize(decoded, scaled, cv::Size(width, height), 0, 0, cv::INTER_AREA);
            }
            const QByteArray png = encodePng(scaled);
            const QString file =
                QDir(folder).filePath(QStringLiteral("ai_%1_%2.png").arg(micros).arg(width));
            if (png.isEmpty() || !writeFileBytes(file, png) || !isNonEmptyFile(file)) {
                fail(QStringLiteral("the copy could not be written"));
                continue;
            }
            result.path = file;
            return result;
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
        }
    }
    return result;
}

}  // namespace vorela
