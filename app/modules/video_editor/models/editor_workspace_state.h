#pragma once

#include <QDateTime>
#include <QPointer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "core/platform/video_player.h"

namespace vorela {

// Workspace records of the editor screen: loaded media, playback, UI flags
// and export progress. The editor screen adds its own fields here.

// (The loaded main video itself is part of the project: EditorVideoSource.)
struct EditorMediaState {
    std::optional<QString> outputVideo{};  // file of the last export
    QPointer<VideoPlayer> controller{};    // primary player of the active video

    // Filmstrip and waveform of the main video, made in the background; a
    // job whose request number was overtaken drops its result.
    QStringList timelineThumbnails{};
    bool timelineThumbnailsLoading = false;
    int thumbnailRequestId = 0;
    QList<double> originalAudioWaveform{};
    bool originalAudioWaveformLoading = false;
    int waveformRequestId = 0;
};

struct EditorPlaybackState {
    QPointer<QTimer> audioPreviewTimer{};
    bool audioPreviewPlaying = false;  // preview playback is running
    bool musicPreviewActive = false;
    bool restoringVideoPlayback = false;
    bool playbackTransitionInProgress = false;
    bool reachedNaturalEnd = false;
    int playbackSessionId = 0;
    double previewPlayheadSeconds = 0.0;
    double previewStartSeconds = 0.0;
    std::optional<QDateTime> previewStartedAt{};
};

struct EditorUiState {
    bool busy = false;
    QString status = QStringLiteral("Selecciona un video para empezar.");
    QString selectedTool = QStringLiteral("trim");
    bool censorMenuOpen = false;
    bool watermarkMenuOpen = false;
    bool audioMenuOpen = false;
    bool socialMenuOpen = false;
    double audioTimelineZoom = 1.0;  // zoom factor of the timeline
};

struct EditorExportState {
    QString exportPreset = QStringLiteral("HD");
    std::optional<double> exportProgress{};
    QString exportPhase{};
    std::chrono::milliseconds exportProcessed{0};  // processed media time
};

}  // namespace vorela
