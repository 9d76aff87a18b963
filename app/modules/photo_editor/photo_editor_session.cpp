/*
 * Holds the editing state of the open photo and runs the long work on it: analysis, rendering to
 * save or share, and the face search. That work runs in jobs awaited by coroutines, and the
 * session may be destroyed meanwhile, so members are touched after such a wait only once a
 * QPointer confirms it still exists. busy_ keeps saves, shares and face searches from overlapping,
 * and busyJob_ is the job whose progress and cancellation are shown. Each change of source raises
 * generation_, which lets late results be recognised and dropped.
 */
#include "modules/photo_editor/photo_editor_session.h"

#include <QFileInfo>
#include <QPointer>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <exception>

#include "core/platform/services.h"
#include "media/jobs/job.h"
#include "media/jobs/job_runner.h"
#include "modules/photo_editor/photo_job.h"
#include "vision/face_model.h"
#include "vision/face_detection.h"
#include "modules/photo_editor/photo_analyzer.h"
#include "media/photo_error.h"
#include "media/photo_files.h"
#include "media/photo_image_io.h"
#include "media/photo_input_check.h"
#include "media/photo_metadata.h"
#include "modules/photo_editor/photo_render_pipeline.h"

namespace vorela {
namespace {

const QString kStripMetadataKey = QStringLiteral("photo_strip_metadata");

// Stripping is the default: without a store, without a saved value, or with any text other than
// "false", the answer is true.
bool readStripMetadataPreference() {
    const auto& prefs = services().preferences;
    if (!prefs) return true;
    return prefs->getString(kStripMetadataKey).value_or(QStringLiteral("true")) != QLatin1String("false");
}

// At most one error is set, and stored is then empty. All three can be empty too, when the gallery
// answers without a stored location.
struct GalleryAnswer {
    std::optional<QString> stored;
    std::optional<QString> platformError;
    std::optional<QString> otherError;
};

// Runs on a pool thread with its own copies of the arguments. Platform errors are kept apart from
// the rest because saveImageToGallery answers them with an empty result but throws the others
// again.
GalleryAnswer callGallery(std::shared_ptr<GalleryChannel> gallery, QString path, QString displayName,
                          QString mime) {
    GalleryAnswer answer;
    try {
        if (!gallery) throw std::runtime_error("no gallery channel is registered");
        answer.stored = gallery->saveImage(path, displayName, mime);
    } catch (const GalleryPlatformError& e) {
        answer.platformError = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        answer.otherError = QString::fromUtf8(e.what());
    }
    return answer;
}

// How far a save or share is when the render says what it does.
std::optional<double> fractionForStep(const QString& message) {
    // The lookup needs the exact busy text: rewording a message elsewhere without changing its key
    // here loses its fraction. An unlisted text yields nothing, and setBusyMessage then keeps the
    // last fraction.
    static const QHash<QString, double> steps = {
        {QStringLiteral("Preparando foto..."), 0.02},
        {QStringLiteral("Preparando imagen para IA..."), 0.1},
        {QStringLiteral("Procesando mejora IA..."), 0.2},
        {QStringLiteral("Optimizando foto grande..."), 0.35},
        {QStringLiteral("Preparando versión compatible..."), 0.6},
        {QStringLiteral("Finalizando imagen compatible..."), 0.75},
        {QStringLiteral("Añadiendo protección..."), 0.85},
        {QStringLiteral("Usando resultado preparado..."), 0.9},
        {QStringLiteral("Guardando el archivo..."), 0.95},
        {QStringLiteral("Abriendo opciones para compartir..."), 0.95},
    };
    const auto it = steps.constFind(message);
    return it == steps.constEnd() ? std::nullopt : std::optional<double>(*it);
}

}  // namespace

// Each range contains the neutral value of its adjustment as well as the values the tool presets
// set.
const QList<PhotoSliderRow>& photoSliderRows() {
    static const QList<PhotoSliderRow> rows = {
        {PhotoSlider::brightness, "Brillo", -0.35, 0.35},
        {PhotoSlider::contrast, "Contraste", 0.75, 1.55},
        {PhotoSlider::saturation, "Color", 0.45, 1.75},
        {PhotoSlider::temperature, "Calidez", -0.7, 0.7},
        {PhotoSlider::sharpness, "Nitidez", 0, 0.7},
    };
    return rows;
}

double sliderValue(const PhotoAdjustments& a, PhotoSlider slider) {
    switch (slider) {
    case PhotoSlider::brightness: return a.brightness;
    case PhotoSlider::contrast: return a.contrast;
    case PhotoSlider::saturation: return a.saturation;
    case PhotoSlider::temperature: return a.temperature;
    case PhotoSlider::sharpness: return a.sharpness;
    }
    return 0;
}

// Unknown and empty extensions count as JPEG.
QString mimeForExtension(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("png")) return QStringLiteral("image/png");
    if (e == QLatin1String("webp")) return QStringLiteral("image/webp");
    if (e == QLatin1String("heic")) return QStringLiteral("image/heic");
    if (e == QLatin1String("heif")) return QStringLiteral("image/heif");
    return QStringLiteral("image/jpeg");
}

// Showing the original wins over the chosen tool. The last return serves values outside the listed
// tools.
QString photoBadgeText(AiTool tool, bool showOriginal) {
    if (showOriginal) return QStringLiteral("Original");
    switch (tool) {
    case AiTool::none: return QStringLiteral("Original");
    case AiTool::custom: return QStringLiteral("Ajuste manual");
    case AiTool::enhance: return QStringLiteral("Mejorar foto IA");
    case AiTool::restore: return QStringLiteral("Restaurar foto");
    case AiTool::scanner: return QStringLiteral("Escáner");
    case AiTool::clean: return QStringLiteral("Belleza IA");
    }
    return QStringLiteral("Original");
}

PhotoEditorSession::PhotoEditorSession(PhotoEditorSettings editorSettings, QObject* parent)
    : QObject(parent), editorSettings_(std::move(editorSettings)), stripMetadata_(readStripMetadataPreference()) {
    // The pipeline outlives the session while a render runs; its busy texts
    // only reach a session that still exists.
    QPointer<PhotoEditorSession> self(this);
    pipeline_ = std::make_shared<PhotoRenderPipeline>([self](const QString& text) {
        if (self) self->setBusyMessage(text);
    });
}

PhotoEditorSession::~PhotoEditorSession() = default;

QString PhotoEditorSession::overlayMessage() const {
    return busyMessage_.isEmpty() ? QStringLiteral("Procesando foto...") : busyMessage_;
}

PhotoOrigin PhotoEditorSession::origin() const {
    return {settings_.sourcePath.value_or(QString()), generation_};
}

// The path alone is not enough: opening the same file again raises generation_, so work begun
// before that no longer matches. hasPhoto() is tested first because the path is dereferenced at
// the end.
bool PhotoEditorSession::stillShows(const PhotoOrigin& o) const {
    return hasPhoto() && o.generation == generation_ && o.sourcePath == *settings_.sourcePath;
}

// Empty while busy work has no watched job yet, for instance while the face model is being
// obtained.
std::optional<double> PhotoEditorSession::busyProgress() const {
    if (!busy_ || !busyJob_) return std::nullopt;
    return busyJob_->progress().fraction;
}

bool PhotoEditorSession::canCancelBusyWork() const {
    return busy_ && busyJob_ && !busyJob_->hasEnded() && !busyJob_->isCancelRequested();
}

// This only asks the job to stop. busy_ stays set until the coroutine awaiting the job resumes and
// calls setBusy(false).
void PhotoEditorSession::cancelBusyWork() {
    if (!canCancelBusyWork()) return;
    busyJob_->cancel();
    busyMessage_ = QStringLiteral("Cancelando...");
    emit changed();
}

void PhotoEditorSession::setBusy(bool busy, const QString& message) {
    busy_ = busy;
    busyMessage_ = message;
    // Letting go of the job also silences it: the handlers in watchBusyJob ignore a job that is
    // not busyJob_.
    if (!busy) busyJob_.reset();
    emit changed();
}

void PhotoEditorSession::setBusyMessage(const QString& message) {
    // After a cancel request the step texts still arriving from the render must not replace
    // "Cancelando...".
    if (!busy_ || (busyJob_ && busyJob_->isCancelRequested())) return;
    busyMessage_ = message;
    if (busyJob_) {
        const std::optional<double> fraction = fractionForStep(message);
        busyJob_->report(fraction ? fraction : busyJob_->progress().fraction, std::chrono::milliseconds(0), message);
    }
    emit changed();
}

// Makes a job the one shown to the user and follows its signals. A later call, as in the second
// pass of the face search, replaces it while the old connections remain, which is why both
// handlers compare pointers first.
void PhotoEditorSession::watchBusyJob(const std::shared_ptr<Job>& job) {
    busyJob_ = job;
    if (job->state() == JobState::queued) busyMessage_ = QStringLiteral("En espera: otros trabajos están en curso...");
    connect(job.get(), &Job::progressChanged, this, [this, raw = job.get()] {
        // raw is compared before it is used: a match means busyJob_ still owns the job, so the
        // pointer is alive.
        if (busyJob_.get() != raw) return;
        if (!raw->progress().status.isEmpty() && !raw->isCancelRequested()) busyMessage_ = raw->progress().status;
        emit changed();
    });
    connect(job.get(), &Job::stateChanged, this, [this, raw = job.get()](JobState state) {
        if (busyJob_.get() != raw || state != JobState::running) return;
        // Only the waiting text is replaced when the job starts; a step text already set stays.
        // The prefix must match the text set above for queued jobs.
        if (busyMessage_.startsWith(QStringLiteral("En espera"))) busyMessage_ = raw->progress().status;
        emit changed();
    });
    emit changed();
}

// The path and generation_ change together here. Assigning the path elsewhere would let results
// for the previous photo pass stillShows.
void PhotoEditorSession::setSource(const QString& path) {
    settings_.sourcePath = path;
    ++generation_;
}

// Leaves the tool and the watermarks alone, because callers differ: undo keeps the watermarks,
// while opening a photo or resetting the editor clears them.
void PhotoEditorSession::resetAdjustmentValues() {
    settings_.adjustments = PhotoAdjustments{};
    settings_.squareCrop = false;
    settings_.rotationTurns = 0;
    showOriginal_ = false;
}

QCoro::Task<> PhotoEditorSession::pickImage() {
    const auto& picker = services().filePicker;
    if (!picker) co_return;
    const std::optional<QString> picked = picker->pickImage();
    if (!picked) co_return;
    auto t = openPhoto(*picked);
    co_await t;
}

QCoro::Task<> PhotoEditorSession::openPhoto(QString path) {
    QPointer<PhotoEditorSession> self(this);
    if (!QFileInfo::exists(path)) {
        emit message(QStringLiteral("No encontré esa foto."));
        co_return;
    }
    // Checked before anything decodes it: a device, a huge file or a header
    // declaring a gigantic picture never reaches the decoders.
    if (const auto refusal = photoFileRefusal(path)) {
        emit message(*refusal);
        co_return;
    }
    // From here on the previous photo is gone: its undo paths and its diagnosis must not carry
    // over to the new one.
    setSource(path);
    undoStack_.clear();
    diagnosis_.reset();
    settings_.aiTool = AiTool::none;
    resetAdjustmentValues();
    settings_.watermarks.clear();
    emit changed();
    auto t = analyzeCurrentPhoto();
    co_await t;
}

void PhotoEditorSession::resetAdjustments() {
    resetAdjustmentValues();
    emit changed();
}

QCoro::Task<> PhotoEditorSession::resetEditor() {
    if (busy_) co_return;
    const std::optional<QString> before = settings_.sourcePath;
    // The first entry is the photo as it was before the first accepted censor. With A censored
    // into B and B into C, the stack is A, B: reset returns to A, undo to B.
    if (!undoStack_.isEmpty()) setSource(undoStack_.first());
    undoStack_.clear();
    settings_.aiTool = AiTool::none;
    settings_.watermarks.clear();
    resetAdjustmentValues();
    emit changed();
    emit message(settings_.sourcePath != before ? QStringLiteral("Foto restablecida al original.")
                                                : QStringLiteral("Ajustes restablecidos."));
    auto t = analyzeCurrentPhoto();
    co_await t;
}

QCoro::Task<> PhotoEditorSession::undoLastDestructiveEdit() {
    if (undoStack_.isEmpty() || busy_) co_return;
    // The entry is taken off before the file is checked, so a vanished version is skipped and the
    // next undo tries the one before it.
    const QString previous = undoStack_.takeLast();
    if (!QFileInfo(previous).isFile()) {
        emit changed();
        emit message(QStringLiteral("No encontré la versión anterior."));
        co_return;
    }
    setSource(previous);
    settings_.aiTool = AiTool::none;
    resetAdjustmentValues();
    emit changed();
    emit message(QStringLiteral("Volviste a la versión anterior."));
    auto t = analyzeCurrentPhoto();
    co_await t;
}

QCoro::Task<> PhotoEditorSession::analyzeCurrentPhoto() {
    // A call made while an analysis is running returns at once. Nothing is lost: the running one
    // sees at its end that the photo changed and starts again.
    if (!hasPhoto() || analyzing_) co_return;
    QPointer<PhotoEditorSession> self(this);
    const PhotoOrigin started = origin();
    analyzing_ = true;
    emit changed();
    std::optional<PhotoDiagnosis> result;
    bool failed = false;
    // Decoding a big photo takes a moment: a light job, so that it never
    // waits behind an export.
    std::function<std::optional<PhotoDiagnosis>(PhotoJobControl&)> work =
        [path = started.sourcePath](PhotoJobControl&) -> std::optional<PhotoDiagnosis> {
        const std::optional<AnalysisImage> image = decodeOriginal(path);
        if (!image) return std::nullopt;
        return PhotoAnalyzer::analyze(image->image, image->width, image->height);
    };
    auto decoding = runPhotoJob<std::optional<PhotoDiagnosis>>(
        {.title = QStringLiteral("Analizar foto"), .heavy = false, .owner = this}, std::move(work));
    const PhotoJobOutcome<std::optional<PhotoDiagnosis>> analysed = co_await decoding;
    // Two levels of optional: the outer one says the job delivered, the inner one whether the
    // photo could be decoded. An undecodable photo therefore leaves the diagnosis as it was,
    // without a message.
    if (analysed.value) result = *analysed.value;
    failed = !analysed.error.isEmpty();
    if (!self) co_return;
    analyzing_ = false;
    // A diagnosis of a photo that is no longer shown is dropped; the photo
    // shown now gets its own analysis.
    const bool current = stillShows(started);
    if (current && result) diagnosis_ = result;
    emit changed();
    if (failed) emit message(QStringLiteral("No pude analizar la foto."));
    if (!current && hasPhoto()) {
        auto again = analyzeCurrentPhoto();
        co_await again;
    }
}

void PhotoEditorSession::applyAiTool(AiTool tool) {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function. An empty diagnosis_ is allowed there.
    settings_ = vorela::applyAiTool(settings_, tool, diagnosis_);
    showOriginal_ = false;
    emit changed();
}

void PhotoEditorSession::setSlider(PhotoSlider slider, double value) {
    PhotoAdjustments& a = settings_.adjustments;
    switch (slider) {
    case PhotoSlider::brightness: a.brightness = value; break;
    case PhotoSlider::contrast: a.contrast = value; break;
    case PhotoSlider::saturation: a.saturation = value; break;
    case PhotoSlider::temperature: a.temperature = value; break;
    case PhotoSlider::sharpness: a.sharpness = value; break;
    }
    // Moving a slider by hand turns a preset into a custom adjustment; the other sliders keep the
    // preset's values.
    settings_.aiTool = AiTool::custom;
    emit changed();
}

void PhotoEditorSession::rotate() {
    settings_.rotationTurns = (settings_.rotationTurns + 1) % 4;
    emit changed();
}

void PhotoEditorSession::toggleShowOriginal() {
    showOriginal_ = !showOriginal_;
    emit changed();
}

void PhotoEditorSession::toggleSquareCrop() {
    settings_.squareCrop = !settings_.squareCrop;
    emit changed();
}

void PhotoEditorSession::setWatermarks(QList<WatermarkElement> watermarks) {
    settings_.watermarks = std::move(watermarks);
    emit changed();
}

void PhotoEditorSession::setStripMetadata(bool strip) {
    // An unchanged value is neither stored again nor announced.
    if (stripMetadata_ == strip) return;
    stripMetadata_ = strip;
    if (const auto& prefs = services().preferences)
        prefs->setString(kStripMetadataKey, strip ? QStringLiteral("true") : QStringLiteral("false"));
    emit changed();
}

// Renders the current settings to a file in a heavy job. The result has a file, is marked
// cancelled, or has neither when no file could be produced; errors are thrown.
QCoro::Task<PhotoEditorSession::RenderedFile> PhotoEditorSession::renderForOutput(bool forShare) {
    // Everything the render needs is taken now: the job (and the pipeline it
    // holds) may outlive the session.
    const std::shared_ptr<PhotoRenderPipeline> pipeline = pipeline_;
    const PhotoEditSettings settings = settings_;
    const bool untouched = !hasEdits(settings_);
    const bool strip = stripMetadata_;
    std::function<QCoro::Task<RenderedFile>(Job&)> work = [pipeline, settings, untouched, strip,
                                                           forShare](Job& job) -> QCoro::Task<RenderedFile> {
        RenderedFile out;
        const CancelToken cancel = job.cancelToken();
        try {
            auto rendering = pipeline->renderEditedImage(settings, forShare, cancel);
            out.file = co_await rendering;
            // Renders are re-encoded and carry no metadata; the untouched
            // copy keeps the original's bytes, so its metadata segments are
            // cut out here.
            if (out.file && untouched && strip) {
                // Runs on the pool because it rewrites a file. If the metadata cannot be removed
                // the copy is deleted, so the caller gets no file rather than one that still
                // carries it.
                const bool stripped = co_await QtConcurrent::run(jobRunner().threads(), &stripMetadataInPlace, *out.file);
                if (!stripped) {
                    removeQuietly(*out.file);
                    out.file.reset();
                }
            }
        } catch (const std::exception& e) {
            // The failure is carried out of the job as text and thrown again below, in the
            // coroutine that awaits it.
            out.file.reset();
            out.error = exceptionText(e);
        }
        // Read after rendering and stripping, so a cancel that comes too late to stop them still
        // keeps the file from being saved or shared.
        out.cancelled = cancel.isCancelled();
        if (out.cancelled && out.file) {
            // The untouched copy was made for this save alone; a render
            // stays in the cache for the next one.
            if (untouched) removeQuietly(*out.file);
            out.file.reset();
        }
        co_return out;
    };
    QPointer<PhotoEditorSession> self(this);
    auto running = runJob<RenderedFile>(
        jobRunner(),
        {.title = forShare ? QStringLiteral("Preparar foto para compartir") : QStringLiteral("Guardar foto"),
         .heavy = true,
         .owner = this},
        std::move(work), [self](const std::shared_ptr<Job>& job) {
            if (self) self->watchBusyJob(job);
        });
    // Beyond this wait only locals are used, so the session may already be gone; callers check
    // that for themselves.
    const std::optional<RenderedFile> rendered = co_await running;
    if (!rendered) {
        RenderedFile never;
        never.cancelled = true;  // cancelled while it waited its turn
        co_return never;
    }
    if (!rendered->error.isEmpty()) throw std::runtime_error(rendered->error.toStdString());
    co_return *rendered;
}

// An empty answer means the gallery refused or stored nothing, which runSave answers by offering
// another folder. Other failures are thrown and end as a plain error message.
QCoro::Task<std::optional<QString>> PhotoEditorSession::saveImageToGallery(QString file) {
    const QString ext = extensionFromPath(file);
    const QString displayName = QStringLiteral("GL_%1.%2").arg(nowMilliseconds()).arg(ext);
    const GalleryAnswer answer =
        co_await QtConcurrent::run(jobRunner().threads(), &callGallery, services().gallery, file, displayName, mimeForExtension(ext));
    if (answer.platformError) {
        debugLog(QStringLiteral("Gallery save error: ") + *answer.platformError);
        co_return std::nullopt;
    }
    if (answer.otherError) throw std::runtime_error(answer.otherError->toStdString());
    co_return answer.stored;
}

QCoro::Task<> PhotoEditorSession::saveOnly() {
    if (busy_ || !hasPhoto()) co_return;
    auto t = runSave();
    co_await t;
}

// Expects saveOnly to have checked that a photo is open and nothing is busy. busy_ is set before
// the first wait, so a second tap on save or share finds it set and returns.
QCoro::Task<> PhotoEditorSession::runSave() {
    QPointer<PhotoEditorSession> self(this);
    setBusy(true, QStringLiteral("Preparando foto..."));
    QString text;
    // Holds the rendered file when the gallery copy failed, until the busy state is over.
    std::optional<QString> offerFor;
    try {
        auto rendering = renderForOutput(false);
        const RenderedFile rendered = co_await rendering;
        if (!self) co_return;
        const std::optional<QString>& file = rendered.file;
        if (rendered.cancelled) {
            text = QStringLiteral("Guardado cancelado.");
        } else if (file && isNonEmptyFile(*file)) {
            // Set after the render job has finished; a cancel that came earlier has already been
            // handled by the branch above.
            setBusyMessage(QStringLiteral("Guardando el archivo..."));
            auto saving = saveImageToGallery(*file);
            const std::optional<QString> stored = co_await saving;
            if (!self) co_return;
            if (stored) {
                text = QStringLiteral("Foto guardada en la carpeta de salida con calidad alta.");
            } else {
                // The render sits in a cache the next render clears: that is
                // not a saved photo.
                text = QStringLiteral("No pude copiar la foto a la carpeta de salida. Usa «Guardar como…» para "
                                      "elegir otra carpeta.");
                offerFor = *file;
            }
        } else {
            text = QStringLiteral("No pude guardar la foto.");
        }
    } catch (const std::exception& e) {
        debugLog(QStringLiteral("Photo save error: ") + QString::fromUtf8(e.what()));
        text = QStringLiteral("No pude guardar la foto.");
    }
    // The catch block can also be reached after the session is gone, so the check is repeated
    // before any member is used.
    if (!self) co_return;
    setBusy(false);
    emit message(text);
    // Must follow setBusy(false): saveCopyAs refuses to run while busy_ is set, so an offer made
    // earlier could not be taken up.
    if (offerFor) emit saveAsOffered(*offerFor);
}

QCoro::Task<bool> PhotoEditorSession::saveCopyAs(QString file, QString target) {
    QPointer<PhotoEditorSession> self(this);
    if (busy_) co_return false;
    setBusy(true, QStringLiteral("Guardando el archivo..."));
    const bool ok = co_await QtConcurrent::run(jobRunner().threads(), &copyFileAtomically, file, target);
    // The copy's result is still answered when the session is gone; only the busy state and the
    // message are left out.
    if (!self) co_return ok;
    setBusy(false);
    emit message(ok ? QStringLiteral("Foto guardada en %1.").arg(QFileInfo(target).fileName())
                    : QStringLiteral("No pude guardar la foto."));
    co_return ok;
}

QCoro::Task<> PhotoEditorSession::share() {
    if (busy_ || !hasPhoto()) co_return;
    auto t = runShare();
    co_await t;
}

QCoro::Task<> PhotoEditorSession::runShare() {
    QPointer<PhotoEditorSession> self(this);
    setBusy(true, QStringLiteral("Preparando foto..."));
    // Stays empty when the share sheet was opened, and then no message is shown.
    std::optional<QString> text;
    try {
        auto rendering = renderForOutput(true);
        const RenderedFile rendered = co_await rendering;
        if (!self) co_return;
        const std::optional<QString>& file = rendered.file;
        if (rendered.cancelled) {
            text = QStringLiteral("Cancelaste la preparación de la foto.");
        } else if (file && isNonEmptyFile(*file)) {
            setBusyMessage(QStringLiteral("Abriendo opciones para compartir..."));
            const auto& sheet = services().shareSheet;
            // Caught below, so a missing sheet ends as the ordinary sharing error and the busy
            // state is still cleared.
            if (!sheet) throw std::runtime_error("no share sheet is registered");
            sheet->shareFile(*file, QStringLiteral("Editado con VORELA"));
        } else {
            text = QStringLiteral("No pude preparar la foto.");
        }
    } catch (const std::exception& e) {
        debugLog(QStringLiteral("Photo share error: ") + QString::fromUtf8(e.what()));
        text = QStringLiteral("No pude compartir la foto.");
    }
    if (!self) co_return;
    setBusy(false);
    if (text) emit message(*text);
}

// Searches the open photo for faces and answers one of three things: boxes, a message offering
// manual marking, or dropped, which tells the caller to ignore the result. Errors do not leave as
// exceptions; they become the manual offer with the detail attached.
QCoro::Task<FaceSearchOutcome> PhotoEditorSession::findFacesForCensor() {
    FaceSearchOutcome outcome;
    // Taken before the first wait, so the caller can hand it on to finishCensor and the outcome
    // stays tied to this photo.
    outcome.origin = origin();
    if (!hasPhoto() || busy_) {
        outcome.dropped = true;
        co_return outcome;
    }
    QPointer<PhotoEditorSession> self(this);
    setBusy(true);
    bool cancelled = false;
    try {
        // Holds a QPointer rather than this, because it may be called while the model is being
        // obtained and the session already closed.
        const auto say = [self](const QString& text) {
            if (self) self->setBusyMessage(text);
        };
        auto ensuring = ensureYunetModel(editorSettings_, say);
        QString model = co_await ensuring;
        if (!self) {
            outcome.dropped = true;
            co_return outcome;
        }
        PhotoJobOutcome<QList<FaceBox>> searched;
        // The second pass happens only if the first failed with the text of FaceModelUnusable.
        // Jobs hand errors over as text, so the message is compared instead of an exception type.
        // Any other result, good or bad, leaves the loop at once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            setBusyMessage(QStringLiteral("Buscando rostros..."));
            // The photo is decoded once and searched in tiles: progress after
            // every tile, and a cancel request is seen between two of them.
            std::function<QList<FaceBox>(PhotoJobControl&)> work = [path = outcome.origin.sourcePath,
                                                                    model](PhotoJobControl& control) {
                const cv::Mat image = loadImageForOpenCv(path);
                // A cancel requested during decoding is noticed here, before the search begins.
                control.checkpoint();
                return detectFaceBoxesInImage(image, model, [&control](int done, int total) {
                    control.checkpoint();
                    control.progress(double(done) / total);
                });
            };
            auto searching = runPhotoJob<QList<FaceBox>>(
                {.title = QStringLiteral("Buscar rostros"), .heavy = true, .owner = this}, std::move(work),
                [self](const std::shared_ptr<Job>& job) {
                    if (self) self->watchBusyJob(job);
                });
            searched = co_await searching;
            if (!self) {
                outcome.dropped = true;
                co_return outcome;
            }
            // A stored model that does not load is replaced once, not used for ever.
            if (attempt > 0 || searched.error != FaceModelUnusable().message()) break;
            auto replacing = replaceUnusableYunetModel(editorSettings_, say);
            model = co_await replacing;
            if (!self) {
                outcome.dropped = true;
                co_return outcome;
            }
        }
        // Thrown to the catch block below, so job errors and errors from obtaining the model are
        // answered the same way.
        if (!searched.error.isEmpty()) throw PhotoError(searched.error);
        cancelled = searched.cancelled;
        if (searched.value) {
            outcome.boxes = *searched.value;
            debugLog(QStringLiteral("Face censor Windows YuNet: %1").arg(outcome.boxes.size()));
        }
        // An empty list after a cancel says nothing about the photo, so manual marking is offered
        // only after a finished search.
        if (!cancelled && outcome.boxes.isEmpty())
            outcome.manualOfferMessage =
                QStringLiteral("No detecté rostros automáticamente. Puedes marcar la cara manualmente.");
    } catch (const std::exception& e) {
        const QString detail = exceptionText(e);
        debugLog(QStringLiteral("Face censor error: ") + detail);
        outcome.boxes.clear();
        outcome.manualOfferMessage =
            QStringLiteral("El detector automático de Windows no pudo completar el análisis. Detalle: ") + detail;
    }
    if (!self) {
        outcome.dropped = true;
        co_return outcome;
    }
    setBusy(false);
    // A cancelled search is dropped but still announced; the message comes after setBusy(false),
    // when the screen is free again.
    if (cancelled) {
        outcome.dropped = true;
        emit message(QStringLiteral("Búsqueda de rostros cancelada."));
    }
    // openPhoto does not look at busy_, so another photo may have been opened during the search,
    // and these boxes would not fit it.
    if (!stillShows(outcome.origin)) outcome.dropped = true;
    co_return outcome;
}

// Makes the censored file the current photo. It is refused, with nothing changed, when another
// photo is shown by now or the file is missing or empty.
bool PhotoEditorSession::acceptCensorResult(const PhotoOrigin& from, const QString& newPath) {
    if (!stillShows(from) || !isNonEmptyFile(newPath)) return false;
    // The current path must be stored before setSource replaces it; this is the entry undo returns
    // to.
    undoStack_.append(*settings_.sourcePath);
    setSource(newPath);
    settings_.aiTool = AiTool::custom;
    // The sliders, crop and rotation return to neutral, while the watermarks stay.
    resetAdjustmentValues();
    emit changed();
    return true;
}

QCoro::Task<> PhotoEditorSession::finishCensor(PhotoOrigin from, QString newPath, QString doneMessage) {
    if (!acceptCensorResult(from, newPath)) {
        emit message(QStringLiteral("La censura era de otra foto; no la apliqué."));
        co_return;
    }
    emit message(doneMessage);
    // The censored picture needs its own diagnosis. If an analysis is still running, this returns
    // at once and that one repeats itself for the new picture.
    auto t = analyzeCurrentPhoto();
    co_await t;
}

}  // namespace vorela
