#pragma once

#include <QString>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "media/jobs/cancel_token.h"
#include "modules/photo_editor/photo_edit_settings.h"
#include "modules/photo_editor/photo_render_job.h"

namespace vorela {

// Turns the photo being edited and its settings into an output file: skips
// untouched photos, reuses the last render when nothing changed, prepares a
// reduced working copy for the enhancement tools, runs the background render
// with progressively safer passes and stamps the watermarks.
//
// One pipeline lives as long as the editor screen and holds the render
// bookkeeping. Create it with std::make_shared: a running render keeps it
// alive even if its owner goes away meanwhile.
class PhotoRenderPipeline : public std::enable_shared_from_this<PhotoRenderPipeline> {
public:
    using BusyMessage = std::function<void(const QString&)>;
    using JobRunner = std::function<QCoro::Task<PhotoRenderResult>(PhotoRenderJob)>;

    // busyMessage receives the texts to show while a render runs; jobRunner
    // runs one background job (the real worker by default).
    explicit PhotoRenderPipeline(BusyMessage busyMessage = {}, JobRunner jobRunner = {});

    // The output file, or nothing when the render failed or was cancelled
    // (checked between its steps). forShare only matters when nothing was
    // edited (where the untouched copy goes).
    QCoro::Task<std::optional<QString>> renderEditedImage(PhotoEditSettings settings,
                                                          bool forShare = false, CancelToken cancel = {});

    // Copies the untouched source beside the other originals.
    static std::optional<QString> copyOriginalForOutput(const std::optional<QString>& sourcePath,
                                                        bool forShare);

    static QString currentRenderSignature(const PhotoEditSettings& settings);
    std::optional<QString> cachedRenderedFile(const QString& signature) const;
    void storeRenderCache(const QString& signature, const QString& file);

    // The path to render from: the source itself, or for the enhancement
    // tools a reduced working copy (reused while the source is unchanged).
    QCoro::Task<std::optional<QString>> prepareAiWorkingSource(QString path, AiTool tool);

    const std::optional<QString>& renderCacheSignature() const { return renderCacheSignature_; }
    const std::optional<QString>& renderCachePath() const { return renderCachePath_; }
    const std::optional<QString>& aiWorkKey() const { return aiWorkKey_; }
    const std::optional<QString>& aiWorkPath() const { return aiWorkPath_; }

private:
    void say(const QString& message) const;

    BusyMessage busyMessage_;
    JobRunner jobRunner_;
    std::optional<QString> renderCacheSignature_;
    std::optional<QString> renderCachePath_;
    std::optional<QString> aiWorkKey_;
    std::optional<QString> aiWorkPath_;
};

// Whether the saved render of this photo takes the full pass (manual
// adjustments at full strength) rather than the safe one: not for the
// enhancement tools, PNG sources, files above 8,000,000 bytes or pictures
// above 10,000,000 pixels (pixels 0 when unknown). The preview follows the
// same rule so that it shows what will be saved.
bool renderUsesFullPass(AiTool tool, const QString& sourcePath, qint64 pixels);

// Width of the enhancement tools' working copy for a file of this size.
int aiWorkingWidthForFileSize(qint64 bytes);

}  // namespace vorela
