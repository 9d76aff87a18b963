#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <memory>

#include "core/platform/audio_player.h"
#include "core/platform/video_player.h"

class QObject;

namespace vorela {

// The libmpv players. Their code is the plug-in "vorela_mpv", opened on the
// first player made (libmpv alone brings in some 150 libraries).

struct MpvAudioOptions {
    QString assetRoot = QStringLiteral(":/");  // where asset paths are read
    QByteArray audioOutput;                    // empty: the system default
};

struct MpvVideoOptions {
    QByteArray audioOutput;  // empty: the system default
    QSize maxFrameSize{1280, 720};
};

// Null, with a line in the debug log, when the plug-in cannot be opened.
std::unique_ptr<AudioPlayer> makeMpvAudioPlayer(const MpvAudioOptions& options = {});
std::unique_ptr<VideoPlayer> makeMpvVideoPlayer(const MpvVideoOptions& options = {}, QObject* parent = nullptr);

// The plug-in's entry points.
using MakeMpvAudioPlayerEntry = AudioPlayer* (*)(const MpvAudioOptions&);
using MakeMpvVideoPlayerEntry = VideoPlayer* (*)(const MpvVideoOptions&, QObject*);
inline constexpr const char* kMpvPlugin = "vorela_mpv";
inline constexpr const char* kMakeMpvAudioPlayerEntry = "vorela_make_mpv_audio_player";
inline constexpr const char* kMakeMpvVideoPlayerEntry = "vorela_make_mpv_video_player";

}  // namespace vorela
