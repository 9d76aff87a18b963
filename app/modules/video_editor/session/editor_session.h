#pragma once

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "modules/video_editor/models/editor_state.h"
#include "modules/video_editor/models/timeline_history.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/clip_picture_geometry.h"
#include "modules/video_editor/session/editor_drafts.h"

namespace vorela {

class VideoPlayer;

// The video editor without its widgets: the one project, its undo history
// and revision, the panels' drafts, the workspace state (busy, status, tool,
// players, filmstrips) and every command of the editor. Screens observe it
// (changed, message) and call its commands; they never touch the project.
//
// Every change of the project goes through perform(): the edit runs, the
// canonical tracks are brought in step with the main video and music, and
// when anything changed one history step is recorded, the revision rises
// and changed() is emitted. Debug builds check the project's consistency
// after every edit.
//
// Asynchronous commands (FFmpeg jobs, players) may outlive the session:
// they hold a guard and touch nothing once it is gone.
class EditorSession : public QObject {
    Q_OBJECT
public:
    explicit EditorSession(QObject* parent = nullptr);
    ~EditorSession() override;

    // --- Project and history -------------------------------------------------
    const EditorState& state() const { return state_; }
    const EditorProject& project() const { return state_; }
    int revision() const { return state_.revision; }
    const TimelineHistory& history() const { return history_; }
    const EditorDrafts& drafts() const { return drafts_; }

    // Runs edit on the project. When it changed anything: one history step
    // (consecutive edits with the same non-empty mergeKey, such as a slider
    // being dragged, share one step), revision + 1, changed(). Answers
    // whether the project changed.
    bool perform(const std::function<void(EditorProject&)>& edit, const QString& mergeKey = {});
    // The same without a history step (selection, copy).
    bool performWithoutHistory(const std::function<void(EditorProject&)>& edit);
    // Opens another project (a read file): drops drafts, history and media
    // state, then loads its main video. The canonical tracks follow it.
    void replaceProject(EditorProject project);
    // Empty when the project is sound, else what is wrong.
    QString checkConsistency() const;

    // Undo and redo ("Acción deshecha." / "Acción rehecha."); afterwards the
    // main player follows the restored video and volume and the overlay
    // players the restored timeline. Nothing happens when shortcuts are not
    // allowed or the stack is empty.
    void undoTimelineEdit();
    void redoTimelineEdit();
    bool canUndo() const { return !state_.ui.busy && history_.canUndo(); }
    bool canRedo() const { return !state_.ui.busy && history_.canRedo(); }
    // False while busy or while a text field has the keyboard focus.
    bool shortcutsAllowed() const { return !state_.ui.busy && !textEditing_; }
    void setTextEditing(bool editing) { textEditing_ = editing; }

    // --- Workspace -----------------------------------------------------------
    void setStatus(const QString& status);
    void setBusy(bool busy);
    // A new, empty project ("Proyecto nuevo listo."); refused while busy.
    void resetEditorProject();
    bool hasProjectContent() const;
    // Tool tabs: discards an open draft of another tool, then opens the
    // tool's panel.
    void handleBottomToolTap(const QString& tool);
    int projectGeneration() const { return projectGeneration_; }
    // The loaded video's length as the editor uses it: at least 1 s.
    double loadedVideoSeconds() const;

    // --- Export (the export controller reports here) ---------------------------
    // Progress fields shown while an export runs (phase empty: none runs).
    void setExportState(const EditorExportState& exportState);
    // The last export, the file Share sends.
    void setOutputVideo(std::optional<QString> file);

    // --- Timeline (selection never records history) ---------------------------
    void selectClip(QString clipId, QString trackId);
    void toggleClipSelection(QString clipId, QString trackId);
    void selectTrack(QString trackId);
    void clearSelection();
    bool moveClipToTrack(QString clipId, QString trackId, QString targetTrackId);
    bool moveClipToNewTrack(QString clipId, QString trackId);
    // mergeKey: see newGestureKey.
    bool updateClip(const TimelineClip& clip, QString trackId, const QString& mergeKey = {});
    bool splitClip(QString clipId, QString trackId, double x);
    bool duplicateClip(QString clipId, QString trackId);
    bool copyClip(QString clipId, QString trackId);
    bool pasteClip(QString trackId, double x);
    bool groupClips(QString clipId, QString trackId);
    bool ungroupClips(QString clipId, QString trackId);
    bool deleteClips(QString clipId, QString trackId);
    bool cutClips(QString clipId, QString trackId);
    // Drag of clip C to x (a multiple selection moves together); on
    // "audio-music" the music offset follows.
    bool moveClip(QString clipId, QString trackId, double x, const QString& mergeKey = {});
    // One pointer gesture (a clip drag, a trim by handles) is one history
    // step: the view takes a fresh key when the gesture begins and passes it
    // with every update of that gesture.
    QString newGestureKey(const QString& kind);
    // Trim by handles of a main-video clip to window (its own in and out
    // points): the whole loaded video follows the trim range, a piece of a
    // split video changes alone.
    bool trimMainVideoClip(QString clipId, TimeRange window, const QString& mergeKey = {});
    // Trim by handles of a music clip; with one music clip the music's trim
    // range and offset follow it.
    bool trimMusicClip(const TimelineClip& clip, const QString& mergeKey = {});
    // The timeline zoom (no history step).
    void setTimelineZoom(double zoom);
    void setTrimRange(TimeRange range);
    void setPlayhead(double seconds);

    // Desktop clip commands on the selection, at the playhead, with their
    // messages (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+A, Ctrl+D, Ctrl+G, Ctrl+Shift+G,
    // S, Delete, Escape).
    bool canEditDesktopSelectedClip() const;
    bool canSplitDesktopSelectedClip() const;
    bool canPasteDesktopClip() const;
    void splitDesktopSelectedClip();
    void duplicateDesktopSelectedClip();
    void copyDesktopSelectedClip();
    void pasteDesktopClip();
    void groupDesktopSelectedClips();
    void ungroupDesktopSelectedClips();
    void deleteDesktopSelectedClips();
    void cutDesktopSelectedClips();
    void selectAllDesktopClips();
    void clearDesktopSelection();

    // --- Audio panel ------------------------------------------------------------
    // The clip the audio tools act on: a video clip (unless its sound was
    // removed), a music clip, or for a mirrored original-audio clip the main
    // clip it mirrors.
    std::optional<std::pair<TimelineClip, QString>> selectedAudioTargetEntry() const;
    void openAudioMenu();
    void toggleAudioEffect(const QString& id);
    void removeAudioEffect(const QString& id);
    void setAudioFades(double fadeInSeconds, double fadeOutSeconds);
    void setAudioEchoStrength(double strength);
    // Music and levels: into the open audio draft, else into the project.
    void editAudioSettings(const std::function<void(EditorAudioState&)>& edit, const QString& mergeKey = {});
    // The settings the preview plays: the draft's while the panel is open.
    const EditorAudioState& effectiveAudioSettings() const;
    void applyAudioAndClose();
    void closeAudioMenu();

    // --- Watermarks ---------------------------------------------------------------
    void openWatermarkMenu();
    void addVideoWatermark();
    void selectVideoWatermark(int index);
    void setWatermarkText(const QString& text);
    void updateSelectedVideoWatermark(const VideoWatermarkElement& element);
    void removeSelectedVideoWatermark();
    void removeAllVideoWatermarks();
    void startWatermarkGesture();
    // focal point and the rectangle of the video on the preview; scale and
    // rotation of the pinch since it began.
    void updateWatermarkGesture(QPointF focal, double scale, double rotation, const QRectF& videoRect);
    void endWatermarkGesture();
    std::optional<VideoWatermarkElement> selectedVideoWatermark() const;
    // The watermarks the preview draws over the whole video, and over a clip
    // (the open draft's while it edits them).
    QList<VideoWatermarkElement> previewProjectWatermarks() const;
    QList<VideoWatermarkElement> previewClipWatermarks(const TimelineClip& clip) const;
    void finishWatermarkEditing();
    void closeWatermarkMenu();

    // --- Transform ----------------------------------------------------------------
    void rotate90();
    void rotate180();
    void rotate270();
    void flipHorizontal();
    void flipVertical();
    void updateSelectedVideoTransform(const QString& label, double rotationDelta, bool toggleHorizontal,
                                      bool toggleVertical);

    // --- Social format ------------------------------------------------------------
    void openSocialMenu();
    void selectSocialFormat(SocialFormat format);
    void applySocialFormat();
    void closeSocialMenu();
    // The aspect of the draft while its panel is open, else of the committed
    // format; none for the source format (the preview follows the video).
    std::optional<double> previewCanvasAspectRatio() const;

    // --- Censor panel -------------------------------------------------------------
    std::optional<TimelineClip> selectedCensorVideoClip() const;
    void openCensorMenu();
    void closeCensorMenu(bool restoreDraft = true);
    void enableManualCensor();
    void cancelManualCensor();
    void undoManualCensor();
    void toggleAutoCensorDraft();
    void setCensorSettings(int pixelLevel, int detectEvery, double boxScale);
    void startManualCensorDraw(QPointF start, const QRectF& videoRect);
    void updateManualCensorDraw(QPointF current, const QRectF& videoRect);
    void endManualCensorDraw();
    QCoro::Task<> applyManualCensorVideo();
    // Hand-drawn areas are fractions of the clip's own picture (so they
    // follow it through format changes, turns, mirroring and layer moves);
    // these place them on a canvas of the given size as the preview shows
    // it: the open format draft's shape, the players' picture sizes.
    ClipPlacement clipPlacement(const TimelineClip& clip, QSizeF canvas) const;
    // The clip's areas on that canvas, in its units (the open censor
    // draft's areas for the clip it edits).
    QList<QPolygonF> censorAreasOnCanvas(const TimelineClip& clip, QSizeF canvas) const;
    // The preview version of the automatic face censor on the clip's part
    // (6 frames per second): true when it was made. The censored copy is
    // kept under the clip's id (censoredPreviews) until the session ends.
    QCoro::Task<bool> censorFacesVideo(TimelineClip clip);
    const QHash<QString, QString>& censoredPreviews() const { return censoredPreviews_; }
    // A censored copy the preview plays for a clip with automatic censor:
    // one made from the clip's file over a stretch that holds the clip's
    // part (so the pieces of a split clip share it). The file's time t
    // shows the source at t + sourceOffsetSeconds.
    struct CensoredPreviewCopy {
        QString file;
        double sourceOffsetSeconds = 0;
    };
    std::optional<CensoredPreviewCopy> censoredPreviewFor(const TimelineClip& clip) const;

    // --- Media ----------------------------------------------------------------
    // The main video: picked (the media picker, else the file picker) or
    // given. Loading rebuilds the canonical tracks, opens the main player and
    // starts the filmstrip and the waveform. Answers whether it loaded.
    QCoro::Task<> pickVideo();
    QCoro::Task<bool> loadVideo(QString file);
    // A trimmed, muted or cropped copy replaces the main video in the
    // timeline, the preview and the export alike.
    QCoro::Task<bool> loadProcessedPreview(QString file, QString statusText);
    QCoro::Task<> trimVideo();
    QCoro::Task<> muteVideo();
    // Overlay layers: on the selected overlay track, or a new one.
    QCoro::Task<> pickSecondaryVideo(bool createNewLayer = false);
    QCoro::Task<std::optional<QString>> addSecondaryVideoFile(QString file, bool createNewLayer);
    // Music (into the audio draft while the panel is open).
    QCoro::Task<> pickMusic();
    QCoro::Task<> setMusicFile(QString file);
    void removeMusic();
    // The original sound: the sheet's title line ("Audio original activo:
    // 80%"), none without a video; the sheet's levels; detaching.
    std::optional<QString> originalAudioSummary() const;
    void showOriginalAudioControls();
    void setOriginalAudioLevel(double level);
    QCoro::Task<> separateOriginalAudioFromSelectedVideo();

    // --- Players --------------------------------------------------------------
    VideoPlayer* mainPlayer() const { return state_.media.controller.data(); }
    // Overlay and effect-preview players by clip id.
    const QHash<QString, QPointer<VideoPlayer>>& clipPreviewControllers() const { return clipPlayers_; }
    const QHash<QString, QStringList>& secondaryThumbnails() const { return secondaryThumbnails_; }
    const QHash<QString, QString>& secondaryProxyFiles() const { return secondaryProxyFiles_; }
    // The light copy the main player plays for a 4K or HEVC main video
    // (the project and the export keep the original); empty when none.
    const QString& mainProxyFile() const { return mainProxyFile_; }
    // Brings the overlay players in step with the timeline: players of clips
    // that are gone are retired (their proxies deleted), clips without one
    // get one.
    QCoro::Task<> reconcileTimelineVideoRuntime();
    // The clip with that id on any track.
    std::optional<TimelineClip> timelineClipById(const QString& id) const;

    // --- Playback (the preview's transport writes its record here) -------------
    // One update of the playback record, then changed().
    void updatePlayback(const std::function<void(EditorPlaybackState&)>& edit);
    // Rendered audio-effect preview files by clip id (the preview plays them
    // instead of the clip's own sound).
    const QHash<QString, QString>& effectPreviewFiles() const { return effectPreviewFiles_; }
    // The clip's sound rendered with its effects, fades and echo (video
    // clips keep their picture): the work file, none when FFmpeg failed
    // ("Preview de efecto falló: " in the log) or was stopped.
    QCoro::Task<std::optional<QString>> renderAudioEffectPreview(TimelineClip clip);
    // The clip's effect preview file (the one it replaces is deleted).
    void setEffectPreviewFile(const QString& clipId, const QString& file);
    void dropEffectPreviewFile(const QString& clipId);
    // The clip plays on its own player (a main clip with an effect preview);
    // the player it had is retired.
    void adoptClipPlayer(const QString& clipId, VideoPlayer* player);
    void dropClipPlayer(const QString& clipId);
    // A text for the message bar from a helper of the editor.
    void postMessage(const QString& text) { showMessage(text); }

signals:
    // The project, a draft or the workspace changed.
    void changed();
    // A short text for the message bar.
    void message(const QString& text);
    // The screen shows the "Audio del video" sheet (originalAudioSummary and
    // its four choices).
    void originalAudioSheetRequested();

private:

    void emitChanged() { emit changed(); }
    void showMessage(const QString& text) { emit message(text); }
    void debugCheck() const;
    // The project's audio settings changed from before while the audio
    // panel is open: its draft follows them where it changed nothing.
    void followProjectAudio(const EditorAudioState& before);
    // Drops the open draft of every tool but `keep`.
    void discardDraftsExcept(const QString& keep);
    bool anyMenuOpen() const { return drafts_.anyOpen(); }
    // After undo, redo or replacing the project: the main player follows the
    // project's video and volume, the overlay players its timeline.
    void followRestoredProject();
    // Reopens the main player (and remakes filmstrip and waveform) when the
    // project's video is not the one it plays.
    void followMainVideo();
    // A main player for the active video (none: the player is retired).
    QCoro::Task<> reopenMainVideo();
    // The watermark list a draft edits for the current selection.
    WatermarkDraft watermarkDraftForSelection() const;
    void syncWatermarkText();
    void updateWatermarkDraft(const std::function<void(WatermarkDraft&)>& edit);
    void updateCensorDraft(const std::function<void(CensorDraft&)>& edit);
    // The clip the open censor draft was made from, as it is now.
    std::optional<TimelineClip> draftCensorClip() const;
    void setCensorProgress(const QString& phase, std::optional<double> progress, double processedSeconds);
    // Deletes the censored preview copies (a new project, the session's end).
    void dropCensoredPreviews();
    // Deletes the audio-effect preview files (a new project, the session's end).
    void dropEffectPreviews();
    // Runs a timeline operation as one history step; reconciles the overlay
    // players after a change when asked. Answers the operation's result.
    bool timelineEdit(const std::function<bool(EditorProject&)>& op, bool reconcile, const QString& mergeKey = {});
    // removeSelectedClips; on "audio-original" the main clips whose sound
    // goes are muted instead.
    static bool removeClips(EditorProject& p, const QString& clipId, const QString& trackId);

    // Media.
    struct ProcessingTexts {
        QString working, done, doneMessage, failedStatus, failedLog, failedMessage, errorLog, errorMessage;
    };
    // FFmpeg's arguments without the output file; the result takes the
    // output's place only when complete.
    QCoro::Task<> runMainVideoProcessing(QString title, QStringList arguments, QString output, ProcessingTexts texts);
    // The same as a job of the session ("title"): closing the editor kills
    // the run. Throws when FFmpeg cannot be started.
    QCoro::Task<VideoEditorFfmpegResult> runFfmpegJob(QString title, QStringList arguments, QString output);
    // Opens the main player on file; answers the loaded length. Throws when
    // the file cannot be opened.
    QCoro::Task<std::optional<double>> openMainPlayer(QString file);
    static std::optional<QString> chooseVideoFile();
    std::optional<ClipRef> separationSource() const;
    // Filmstrip and waveform of the main video; filmstrip and proxy of an
    // overlay clip.
    void startMainMediaJobs();
    void startOverlayMedia(const TimelineClip& clip, QSize picture);

public:
    // The jobs themselves (started without waiting by the commands above;
    // public for tests and tools that wait for them).
    QCoro::Task<> generateTimelineThumbnails(QString file, double durationSeconds);
    QCoro::Task<> generateOriginalAudioWaveform(QString file, double durationSeconds);
    QCoro::Task<> generateSecondaryVideoThumbnails(QString clipId, QString file, double durationSeconds);
    QCoro::Task<> prepareSecondaryVideoProxyInBackground(QString clipId, QString file, QSize picture);
    // A preview proxy for the main video when it is larger than 1280×720
    // or HEVC: made as a job with progress in the status line, then played
    // by the main player in place of file.
    QCoro::Task<> prepareMainVideoProxy(QString file);

private:

    // Players.
    VideoPlayer* makePlayer();
    void retirePlayer(VideoPlayer* player);
    void retireClipPlayer(const QString& clipId);
    void setMainPlayerVolume(double volume);

    const VideoEditorFfmpegService ffmpeg_{};
    EditorState state_;
    TimelineHistory history_;
    EditorDrafts drafts_;
    QString lastMergeKey_;
    bool textEditing_ = false;
    int projectGeneration_ = 0;
    int gestureCount_ = 0;

    QHash<QString, QPointer<VideoPlayer>> clipPlayers_;
    QSet<QString> pendingClipPlayers_;  // players being opened
    std::optional<QString> mainPlayerPath_;  // what the main player was opened on
    QHash<QString, QStringList> secondaryThumbnails_;
    QHash<QString, QString> secondaryProxyFiles_;
    QString mainProxyFile_;    // played by the main player for mainProxySource_
    QString mainProxySource_;
    void dropMainProxy();
    QHash<QString, QString> effectPreviewFiles_;  // clip id → effect preview file
    QHash<QString, QString> censoredPreviews_;  // clip id → censored preview copy
    struct CensoredStretch {
        QString source;
        double startSeconds = 0;
        double durationSeconds = 0;
    };
    QHash<QString, CensoredStretch> censoredStretches_;  // clip id → what its copy shows
    QStringList temporaryFiles_;  // deleted with the session
};

}  // namespace vorela
