/*
 * Produces the saved photo from a PhotoRenderJob: decode, turn, crop, process, encode, write. The
 * coroutine hands the job to a worker thread, where the entry function calls renderToFile and
 * turns exceptions into a result. The picture's size and the job's mode flags decide which
 * PhotoProcessor pass runs and whether the picture is shrunk first.
 */
#include "modules/photo_editor/photo_render_job.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "media/jobs/job_runner.h"
#include "modules/photo_editor/ai_tool.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_processor.h"
#include "media/pixel_ops.h"

namespace vorela {
namespace {

using pixel_ops::roundHalfAway;

cv::Mat turned(const cv::Mat& image, int rotationTurns) {
    cv::Mat out;
    // % keeps the sign in C++, so 4 is added: -1 becomes 3, a turn counterclockwise, and 5 becomes
    // 1.
    switch (((rotationTurns % 4) + 4) % 4) {
    case 1: cv::rotate(image, out, cv::ROTATE_90_CLOCKWISE); return out;
    case 2: cv::rotate(image, out, cv::ROTATE_180); return out;
    case 3: cv::rotate(image, out, cv::ROTATE_90_COUNTERCLOCKWISE); return out;
    default: return image;
    }
}

cv::Mat centredSquare(const cv::Mat& image) {
    const int side = std::min(image.cols, image.rows);
    const int x = roundHalfAway((image.cols - side) / 2.0);
    const int y = roundHalfAway((image.rows - side) / 2.0);
    // A view into the same pixels, not a copy. For 4000×3000 it starts at x = 500 and is 3000 on
    // each side.
    return image(cv::Rect(x, y, side, side));
}

cv::Mat limitedTo(const cv::Mat& image, double limit, int interpolation) {
    const double pixels = double(image.cols) * image.rows;
    if (pixels <= limit) return image;
    // The square root spreads the reduction over both sides: 4000×3000 under a limit of 5,200,000
    // gives s ≈ 0.658 and 2633×1975. Rounding can leave the result slightly above the limit. The
    // floor of 1 keeps very narrow pictures from losing a side.
    const double s = std::sqrt(limit / pixels);
    const cv::Size size(std::max(1, roundHalfAway(image.cols * s)),
                        std::max(1, roundHalfAway(image.rows * s)));
    cv::Mat out;
    cv::resize(image, out, size, 0, 0, interpolation);
    return out;
}

cv::Mat process(const cv::Mat& image, AiTool tool, const PhotoRenderJob& job) {
    const PhotoAdjustments a{job.brightness, job.contrast, job.saturation, job.temperature,
                             job.sharpness};
    const double pixels = double(image.cols) * image.rows;
    // Comes first, so this mode wins over the other flags and works at full size.
    if (job.guaranteedMode) return PhotoProcessor::applyGuaranteed(image, tool, a);
    // Large pictures take this branch even without safeMode: 4000×3000 is 12 million pixels.
    // compatibilityMode counts only inside it.
    if (job.safeMode || pixels > 10'000'000) {
        if (job.compatibilityMode)
            return PhotoProcessor::applyCompatibility(limitedTo(image, 2'600'000, cv::INTER_LINEAR),
                                                      tool, a);
        return PhotoProcessor::applySafe(limitedTo(image, 5'200'000, cv::INTER_CUBIC), tool, a);
    }
    return PhotoProcessor::apply(image, tool, a);
}

}  // namespace

bool renderToFile(const PhotoRenderJob& job) {
    // Checked before decoding, so a refused output path costs no work.
    if (const auto refusal = outputPathRefusal(job.outputPath)) throw std::runtime_error(refusal->toStdString());
    cv::Mat image = decodePhotoFileChecked(job.sourcePath);
    // Reaches the caller as ok = false with an empty error, unlike the failures that throw.
    if (image.empty()) return false;
    image = turned(image, job.rotationTurns);
    // Cropping after the turn and before processing means the size limits see the square:
    // 4000×3000 becomes 9 million pixels and can still get the full pass.
    if (job.squareCrop) image = centredSquare(image);
    const auto tool = aiToolFromIndex(job.toolIndex);
    if (!tool) throw std::invalid_argument("unknown photo tool index " + std::to_string(job.toolIndex));
    const cv::Mat result = process(image, *tool, job);
    const QByteArray bytes = job.pngOutput ? encodePng(result) : encodeJpeg(result, kPhotoJpegQuality);
    // Stops before writing, so a failed encoding does not put an empty file at the output path.
    if (bytes.isEmpty()) throw std::runtime_error("the picture could not be encoded");
    if (!writeFileBytes(job.outputPath, bytes))
        throw std::runtime_error("could not write " + job.outputPath.toStdString());
    return true;
}

PhotoRenderResult photoRenderEntry(PhotoRenderJob job) {
    PhotoRenderResult result;
    try {
        result.ok = renderToFile(job);
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = QString::fromUtf8(e.what());
        // Not a real call stack, just the step's name with the source path.
        result.stack = QStringLiteral("renderToFile(%1)").arg(job.sourcePath);
    } catch (...) {
        result.ok = false;
        result.error = QStringLiteral("unknown error");
        result.stack = QStringLiteral("renderToFile(%1)").arg(job.sourcePath);
    }
    return result;
}

QCoro::Task<PhotoRenderResult> runPhotoRenderJob(PhotoRenderJob job) {
    // The job goes straight to the thread pool, not through runPhotoJob, so there is no progress
    // or cancel here.
    co_return co_await QtConcurrent::run(jobRunner().threads(), &photoRenderEntry, std::move(job));
}

}  // namespace vorela
