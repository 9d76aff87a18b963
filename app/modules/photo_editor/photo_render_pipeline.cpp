/*
 * Produces the output file for a photo and its edit settings. An unedited photo is simply copied;
 * otherwise the settings are hashed into a signature, and a file already stored under that
 * signature is returned at once. On a miss, an enhancement tool first gets a smaller working copy,
 * then render passes run until one leaves a non-empty file, and visible watermarks are stamped
 * last. The pipeline remembers one finished render and one working copy, and storing a new one
 * deletes the file it replaces.
 */
#include "modules/photo_editor/photo_render_pipeline.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <cmath>

#include "core/platform/services.h"
#include "media/jobs/job_runner.h"
#include "modules/photo_editor/photo_ai_work_copy.h"
#include "core/platform/temporary_folder.h"
#include "media/photo_files.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/watermark_stamp.h"

namespace vorela {
namespace {

constexpr qint64 kFullPassMaxSourceBytes = 8'000'000;
constexpr qint64 kFullPassMaxPixels = 10'000'000;  // the render job's own limit

// Values that agree to five decimals give the same text, so 0.123449 and 0.123451 both become
// 0.12345 and lead to the same signature.
QString fixed5(double v) {
    return std::isnan(v) ? QStringLiteral("NaN") : QString::number(v, 'f', 5);
}

QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

struct SaferPass {
    const char* name;
    bool compatibility;
    bool guaranteed;
    QString message;
};

}  // namespace

// Both limits are inclusive: a file of exactly 8,000,000 bytes still qualifies. A pixel count of 0
// always passes the last test, so a caller that doesn't know the count is judged by tool,
// extension and file size alone.
bool renderUsesFullPass(AiTool tool, const QString& sourcePath, qint64 pixels) {
    return !isEnhancementTool(tool) && extensionFromPath(sourcePath) != QLatin1String("png") &&
           fileSizeOrZero(sourcePath) <= kFullPassMaxSourceBytes && pixels <= kFullPassMaxPixels;
}

// The larger the file, the narrower the copy. The bounds are exclusive: 6,000,000 bytes still
// gives 3072, one byte more gives 2560, and anything above 16,000,000 gives 2048.
int aiWorkingWidthForFileSize(qint64 bytes) {
    if (bytes > 16'000'000) return 2048;
    if (bytes > 6'000'000) return 2560;
    return 3072;
}

// An empty jobRunner is replaced here so that jobRunner_ can be called without a check. An empty
// busyMessage stays empty, and say() tests for it.
PhotoRenderPipeline::PhotoRenderPipeline(BusyMessage busyMessage, JobRunner jobRunner)
    : busyMessage_(std::move(busyMessage)),
      jobRunner_(jobRunner ? std::move(jobRunner) : JobRunner(&runPhotoRenderJob)) {}

void PhotoRenderPipeline::say(const QString& message) const {
    if (busyMessage_) busyMessage_(message);
}

// Static and free of pipeline state, because renderEditedImage runs it on a worker thread.
std::optional<QString> PhotoRenderPipeline::copyOriginalForOutput(
    const std::optional<QString>& sourcePath, bool forShare) {
    if (!sourcePath || !QFileInfo(*sourcePath).isFile()) return std::nullopt;
    const QString folder = originalCopyFolder(forShare);
    ensureFolder(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("GL_original_%1.%2")
                                                   .arg(nowMilliseconds())
                                                   .arg(extensionFromPath(*sourcePath)));
    if (!copyFileAtomically(*sourcePath, copy)) return std::nullopt;
    return copy;
}

// Size and modification time are part of the signature, so a source overwritten under the same
// path no longer matches the stored render. A missing file counts as 0 for both.
QString PhotoRenderPipeline::currentRenderSignature(const PhotoEditSettings& s) {
    const QString path = s.sourcePath.value_or(QString());
    const QFileInfo info(path);
    const PhotoAdjustments& a = s.adjustments;
    QStringList parts = {path,
                         QString::number(info.exists() ? info.size() : 0),
                         QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0),
                         QString::number(aiToolIndex(s.aiTool)),
                         QString::number(s.rotationTurns),
                         boolText(s.squareCrop),
                         fixed5(a.brightness),
                         fixed5(a.contrast),
                         fixed5(a.saturation),
                         fixed5(a.temperature),
                         fixed5(a.sharpness)};
    // Watermarks are added in list order, so swapping two of them gives a different signature.
    for (const WatermarkElement& w : s.watermarks)
        parts << w.text << fixed5(w.x) << fixed5(w.y) << fixed5(w.sizeRatio) << fixed5(w.rotation)
              << fixed5(w.opacity) << boolText(w.outlineOnly) << boolText(w.repeated)
              << fixed5(w.spacing);
    // Each part is prefixed by its length so that no text can imitate a boundary.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : parts) {
        const QByteArray bytes = part.toUtf8();
        // The length counts UTF-8 bytes, not characters. The texts "ab" and "c" are hashed as
        // 2:ab1:c, while "a" and "bc" give 1:a2:bc.
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex());
}

std::optional<QString> PhotoRenderPipeline::cachedRenderedFile(const QString& signature) const {
    if (renderCacheSignature_ != signature || !renderCachePath_) return std::nullopt;
    // A matching signature is not enough: the file may have been removed from disk since it was
    // stored, so it is checked on each lookup.
    if (!isNonEmptyFile(*renderCachePath_)) return std::nullopt;
    return renderCachePath_;
}

// Deletes the former render unless the path is the same, so a path handed out earlier stops
// existing once a different render is stored.
void PhotoRenderPipeline::storeRenderCache(const QString& signature, const QString& file) {
    if (renderCachePath_ && *renderCachePath_ != file) removeQuietly(*renderCachePath_);
    renderCacheSignature_ = signature;
    renderCachePath_ = file;
}

QCoro::Task<std::optional<QString>> PhotoRenderPipeline::prepareAiWorkingSource(QString path,
                                                                                AiTool tool) {
    // lock() yields null instead of throwing when no shared_ptr owns the pipeline; otherwise the
    // pointer keeps the members valid across the await below.
    const auto self = weak_from_this().lock();
    if (!isEnhancementTool(tool)) co_return path;
    if (!isNonEmptyFile(path)) co_return std::nullopt;
    const QString folder = aiWorkFolder();
    ensureFolder(folder);
    const QFileInfo info(path);
    const qint64 size = info.size();
    const int width = aiWorkingWidthForFileSize(size);
    // Identifies the source by content hints as well as path: a file edited in place changes its
    // size or time, misses the check below and gets a new copy.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(path)
                            .arg(size)
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(width);
    if (aiWorkKey_ == key && aiWorkPath_ && isNonEmptyFile(*aiWorkPath_)) co_return aiWorkPath_;

    const qint64 micros = nowMicroseconds();
    const AiWorkCopyResult made =
        co_await QtConcurrent::run(jobRunner().threads(), &makeAiWorkingCopy, path, folder, width, micros);
    for (const QString& line : made.logLines) debugLog(line);
    // A failed attempt leaves aiWorkKey_ and aiWorkPath_ as they were, so the earlier copy can
    // still be reused for its own source.
    if (!made.path) co_return std::nullopt;
    const std::optional<QString> former = aiWorkPath_;
    aiWorkKey_ = key;
    aiWorkPath_ = made.path;
    // The old copy is deleted only after the new one is recorded, and not at all if both share one
    // path, which would delete the fresh file.
    if (former && *former != *made.path) removeQuietly(*former);
    co_return made.path;
}

QCoro::Task<std::optional<QString>> PhotoRenderPipeline::renderEditedImage(PhotoEditSettings s,
                                                                           bool forShare, CancelToken cancel) {
    // A running render keeps its pipeline alive.
    const auto self = weak_from_this().lock();
    // Untouched photos skip the cache entirely: each call makes a new copy and stores nothing.
    if (!hasEdits(s)) {
        co_return co_await QtConcurrent::run(jobRunner().threads(), &PhotoRenderPipeline::copyOriginalForOutput,
                                             s.sourcePath, forShare);
    }
    if (!s.sourcePath) co_return std::nullopt;
    const QString source = *s.sourcePath;
    // Taken from the original path before the render awaits, not from the working copy, so an
    // unchanged request finds the result again.
    const QString signature = currentRenderSignature(s);
    if (const auto cached = cachedRenderedFile(signature)) {
        say(QStringLiteral("Usando resultado preparado..."));
        co_return cached;
    }

    QString renderFrom = source;
    if (isEnhancementTool(s.aiTool)) {
        say(QStringLiteral("Preparando imagen para IA..."));
        const auto prepared = co_await prepareAiWorkingSource(source, s.aiTool);
        // Tested before the result so that a cancelled run is not logged as a failed preparation.
        if (cancel.isCancelled()) co_return std::nullopt;
        if (!prepared) {
            debugLog(QStringLiteral("AI source preparation failed for ") + source);
            co_return std::nullopt;
        }
        renderFrom = *prepared;
    }

    const QString cacheFolder = renderCacheFolder();
    ensureFolder(cacheFolder);
    // With visible watermarks the render goes to a temporary base PNG, and the stamped picture
    // becomes the output. Without them, target and output are the same JPG. PNG is lossless, so
    // the intermediate step costs no quality.
    const bool pngOutput = hasVisibleWatermarks(s.watermarks);
    const qint64 ms = nowMilliseconds();
    const QString output = QDir(cacheFolder).filePath(
        QStringLiteral("VORELA_%1%2").arg(ms).arg(pngOutput ? QStringLiteral(".png") : QStringLiteral(".jpg")));
    const QString target =
        pngOutput ? QDir(temporaryFolder()).filePath(QStringLiteral("VORELA_base_%1.png").arg(ms))
                  : output;

    say(QStringLiteral("Procesando mejora IA..."));
    PhotoRenderJob job;
    job.sourcePath = renderFrom;
    job.outputPath = target;
    job.toolIndex = aiToolIndex(s.aiTool);
    job.rotationTurns = s.rotationTurns;
    job.squareCrop = s.squareCrop;
    job.brightness = s.adjustments.brightness;
    job.contrast = s.adjustments.contrast;
    job.saturation = s.adjustments.saturation;
    job.temperature = s.adjustments.temperature;
    job.sharpness = s.adjustments.sharpness;
    job.pngOutput = pngOutput;

    // Runs one pass and reports whether it left a usable file. An exception counts as a failed
    // pass, so the next one still gets its turn. The parameters are taken by value because they
    // must live in the coroutine's own frame across the await.
    const auto runPass = [this, &target](PhotoRenderJob passJob, QString name) -> QCoro::Task<bool> {
        PhotoRenderResult result;
        try {
            result = co_await jobRunner_(std::move(passJob));
        } catch (const std::exception& e) {
            debugLog(name + QStringLiteral(" photo render error: ") + QString::fromUtf8(e.what()));
            co_return false;
        }
        if (!result.ok && name == QLatin1String("Guaranteed"))
            debugLog(QStringLiteral("Guaranteed photo render failed: ") + result.error);
        co_return result.ok && isNonEmptyFile(target);
    };

    // The pixel limit is the job's own (it switches to the safe pass).
    const bool skipFull = !renderUsesFullPass(s.aiTool, renderFrom, 0);
    bool done = false;
    if (!skipFull) done = co_await runPass(job, QStringLiteral("Full"));
    const SaferPass safer[] = {
        {"Safe", false, false, QStringLiteral("Optimizando foto grande...")},
        {"Compatibility", true, false, QStringLiteral("Preparando versión compatible...")},
        {"Guaranteed", true, true, QStringLiteral("Finalizando imagen compatible...")},
    };
    // The job is changed in place, so the flags add up: the first round sets only safeMode, the
    // second adds compatibilityMode and the third adds guaranteedMode. The first success or a
    // cancellation ends the loop.
    for (const SaferPass& pass : safer) {
        if (done || cancel.isCancelled()) break;
        // Without this, a partial file from a failed pass could satisfy the non-empty check in
        // runPass.
        removeQuietly(target);
        say(pass.message);
        job.safeMode = true;
        job.compatibilityMode = pass.compatibility;
        job.guaranteedMode = pass.guaranteed;
        done = co_await runPass(job, QString::fromLatin1(pass.name));
    }
    // A render that finished but was cancelled meanwhile is deleted too, and never reaches the
    // cache.
    if (!done || cancel.isCancelled() || !isNonEmptyFile(target)) {
        removeQuietly(target);
        co_return std::nullopt;
    }

    if (pngOutput) {
        say(QStringLiteral("Añadiendo protección..."));
        const std::optional<QByteArray> bytes =
            co_await QtConcurrent::run(jobRunner().threads(), &renderWatermarkedPngBytesFromFile, target, s.watermarks);
        // The base picture is removed before the result is checked, so it goes whether or not the
        // stamping succeeded.
        removeQuietly(target);
        if (!bytes) co_return std::nullopt;
        if (!writeFileBytes(output, *bytes)) throw std::runtime_error("could not write " + output.toStdString());
    }
    if (!isNonEmptyFile(output)) co_return std::nullopt;
    // Stored only after every check has passed, since this call also deletes the previous result.
    storeRenderCache(signature, output);
    co_return output;
}

}  // namespace vorela
