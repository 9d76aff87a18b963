#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/services/face_tracking.h"

namespace vorela {

class Job;
class VideoEditorFfmpegService;

// Automatic face censor of videos. Frames are decoded by FFmpeg into raw
// pictures, analysed with YuNet on a worker thread, and the censored
// pictures streamed into a second FFmpeg run; both runs belong to the job
// (Cancel kills them, the job's folder holds their logs and partial files).

// Frames analysed per second at export and in the preview version, and the
// widest frame analysed.
inline constexpr int kExportCensorFps = 12;
inline constexpr int kExportCensorMaxWidth = 1280;
inline constexpr int kPreviewCensorFps = 6;
inline constexpr int kPreviewCensorMaxWidth = 720;

// The stretches of the composition censored by each clip (main clips, then
// overlay clips, in export order: the first clip covering a moment decides).
QList<FaceCensorSpan> faceCensorSpans(const QList<TimelineClip>& clips);

// The export pass: the composition's picture with every face of the clips'
// stretches pixelated, its sound copied, encoded with the preset into
// outputPath. status receives "Aplicando censura al proyecto k/n..." every
// 4 frames. False on failure (logged) or cancellation.
QCoro::Task<bool> renderAutoFaceCensorForExport(const VideoEditorFfmpegService& ffmpeg, QString compositionPath,
                                                QString outputPath, QSize canvas, QList<TimelineClip> clips,
                                                QString preset, Job& job, std::function<void(QString)> status = {});

// The preview version: one file's part (start, length) at 6 frames per
// second, at most 720 wide, faces pixelated, with its sound.
struct VideoCensorRequest {
    QString input;
    QString output;  // replaced only when the whole result is there
    double startSeconds = 0;
    std::optional<double> durationSeconds;  // none: to the end
    int detectEvery = 3;
    int pixelLevel = 8;
    double boxScale = 1.34;
};

struct VideoCensorOutcome {
    enum class Result { censored, cancelled, failed };
    Result result = Result::failed;
    QString message;  // the failure's text for the message bar
    QString status;   // and for the status line, when it has one
    int frames = 0;
    int facesHidden = 0;  // frames with at least one face pixelated
    bool succeeded() const { return result == Result::censored; }
};

// progress(fraction 0..1 of the frames, frame index, frame count).
using VideoCensorProgress = std::function<void(double fraction, int frame, int frames)>;

QCoro::Task<VideoCensorOutcome> censorVideoFile(const VideoEditorFfmpegService& ffmpeg, VideoCensorRequest request,
                                                Job& job, VideoCensorProgress progress = {});

}  // namespace vorela
