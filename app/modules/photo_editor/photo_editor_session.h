#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

#include "vision/face_censor_types.h"
#include "modules/photo_editor/photo_diagnosis.h"
#include "modules/photo_editor/photo_edit_settings.h"
#include "vision/face_model_settings.h"

namespace vorela {

class Job;
class PhotoRenderPipeline;

// The five sliders of the tools panel, in panel order.
enum class PhotoSlider { brightness, contrast, saturation, temperature, sharpness };

struct PhotoSliderRow {
    PhotoSlider slider;
    const char* label;
    double minimum;
    double maximum;
};

// "Brillo", "Contraste", "Color", "Calidez", "Nitidez" with their ranges.
const QList<PhotoSliderRow>& photoSliderRows();
double sliderValue(const PhotoAdjustments& adjustments, PhotoSlider slider);

// The photo a long step started on. A result is taken only while the editor
// still shows that very photo (the picker stays usable during the step).
struct PhotoOrigin {
    QString sourcePath;
    int generation = 0;
};

// What the face search answered: faces to review, or the message of the
// manual offer.
struct FaceSearchOutcome {
    PhotoOrigin origin;
    QList<FaceBox> boxes;
    std::optional<QString> manualOfferMessage;  // set when no face was found or the search failed
    bool dropped = false;                       // the photo changed meanwhile, the search was refused or cancelled
};

// MIME type of a saved photo by its extension.
QString mimeForExtension(const QString& extension);

// The badge text over the preview: "Original" or the tool's name.
QString photoBadgeText(AiTool tool, bool showOriginal);

// The photo editor's state and commands. Widgets observe changed() and call
// the commands; nothing here touches a widget, so the whole editor can be
// driven headless. Long steps (decoding, analysis, detection, renders,
// copies) run off the UI thread; the session only changes its state on the
// UI thread, after the step.
class PhotoEditorSession : public QObject {
    Q_OBJECT
public:
    explicit PhotoEditorSession(PhotoEditorSettings editorSettings = {}, QObject* parent = nullptr);
    ~PhotoEditorSession() override;

    const PhotoEditSettings& settings() const { return settings_; }
    const std::optional<PhotoDiagnosis>& diagnosis() const { return diagnosis_; }
    bool hasPhoto() const { return settings_.sourcePath.has_value(); }
    bool analyzing() const { return analyzing_; }
    bool busy() const { return busy_; }
    QString busyMessage() const { return busyMessage_; }
    // The overlay's text: the busy message or "Procesando foto...".
    QString overlayMessage() const;
    // The busy work runs as a job of the application's runner: how far it
    // is (none while it cannot be told) and whether it can be cancelled.
    std::optional<double> busyProgress() const;
    bool canCancelBusyWork() const;
    // Cancels the busy work (search, save or share): it stops at its next
    // safe point and leaves the photo and its settings as they were.
    void cancelBusyWork();
    bool showOriginal() const { return showOriginal_; }
    const QStringList& undoStack() const { return undoStack_; }
    // Bumped every time the working photo changes.
    int photoGeneration() const { return generation_; }
    PhotoOrigin origin() const;
    bool stillShows(const PhotoOrigin& origin) const;
    // Location, camera and owner data are removed from saved and shared
    // photos unless the user turned this off (remembered).
    bool stripMetadata() const { return stripMetadata_; }
    QString badgeText() const { return photoBadgeText(settings_.aiTool, showOriginal_); }
    bool hasActiveProtection() const { return hasVisibleWatermarks(settings_.watermarks); }
    const PhotoEditorSettings& editorSettings() const { return editorSettings_; }

    // Picking and undo.
    QCoro::Task<> pickImage();
    QCoro::Task<> openPhoto(QString path);
    QCoro::Task<> resetEditor();
    void resetAdjustments();
    QCoro::Task<> undoLastDestructiveEdit();
    QCoro::Task<> analyzeCurrentPhoto();

    // Tools, chips and sliders: they only change the settings for the next
    // render and stay usable while busy.
    void applyAiTool(AiTool tool);
    void setSlider(PhotoSlider slider, double value);
    void rotate();
    void toggleShowOriginal();
    void toggleSquareCrop();
    void setWatermarks(QList<WatermarkElement> watermarks);
    void setStripMetadata(bool strip);

    // Save and share (refused while busy).
    QCoro::Task<> saveOnly();
    QCoro::Task<> share();
    // Copies an already rendered file to a path the user chose.
    QCoro::Task<bool> saveCopyAs(QString file, QString target);
    QCoro::Task<std::optional<QString>> saveImageToGallery(QString file);

    // Face censor: the search (busy while it runs), then, after the user's
    // review, the result written by the censor screen is accepted.
    QCoro::Task<FaceSearchOutcome> findFacesForCensor();
    // Takes a censor result for the photo it was made from; false (and the
    // file is left alone) when another photo is shown by now.
    bool acceptCensorResult(const PhotoOrigin& origin, const QString& newPath);
    QCoro::Task<> finishCensor(PhotoOrigin origin, QString newPath, QString doneMessage);

signals:
    void changed();
    void message(const QString& text);
    // A render was made but copying it to the output folder failed; the
    // screen offers "Guardar como…" for this file.
    void saveAsOffered(const QString& renderedFile);

private:
    struct RenderedFile {
        std::optional<QString> file;
        QString error;
        bool cancelled = false;
    };
    void setBusy(bool busy, const QString& message = {});
    void watchBusyJob(const std::shared_ptr<Job>& job);
    void setBusyMessage(const QString& message);
    void setSource(const QString& path);
    void resetAdjustmentValues();
    QCoro::Task<> runSave();
    QCoro::Task<> runShare();
    QCoro::Task<RenderedFile> renderForOutput(bool forShare);

    PhotoEditorSettings editorSettings_;
    PhotoEditSettings settings_;
    std::optional<PhotoDiagnosis> diagnosis_;
    bool analyzing_ = false;
    bool busy_ = false;
    QString busyMessage_;
    bool showOriginal_ = false;
    QStringList undoStack_;
    int generation_ = 0;
    bool stripMetadata_ = true;
    std::shared_ptr<PhotoRenderPipeline> pipeline_;
    std::shared_ptr<Job> busyJob_;
};

}  // namespace vorela
