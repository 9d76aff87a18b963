#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "core/platform/video_player.h"

namespace vorela {

// Workspace records of the editor screen: loaded media, playback, UI flags
// and export progress. The editor screen adds its own fields here.

struct EditorMediaState {
    std::optional<QString> sourceVideo{};
    std::optional<QString> outputVideo{};  // file of the last export
    std::shared_ptr<VideoPlayer> controller{};  // primary player of the source video

    // The last export when there is one, else the source video.
    const std::optional<QString>& activeVideo() const { return outputVideo ? outputVideo : sourceVideo; }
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
};

struct EditorExportState {
    QString exportPreset = QStringLiteral("HD");
    std::optional<double> exportProgress{};
    QString exportPhase{};
    std::chrono::milliseconds exportProcessed{0};  // processed media time
};

}  // namespace vorela
