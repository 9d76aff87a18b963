/*
 * Makes the audio and video players by resolving a factory function in the plug-in by name,
 * casting it to its declared signature and calling it. A failed lookup is logged and ends as an
 * empty unique_ptr, so callers have to test the result before use.
 */
#include "core/platform/impl/mpv_players.h"

#include "core/platform/debug_log.h"
#include "core/platform/plugin_library.h"

namespace vorela {

namespace {

template <class Entry>
Entry mpvEntry(const char* name) {
    QString error;
    const auto entry = reinterpret_cast<Entry>(pluginEntry(kMpvPlugin, name, &error));
    if (!entry) debugLog(QStringLiteral("Video playback unavailable: ") + error);
    return entry;
}

}  // namespace

std::unique_ptr<AudioPlayer> makeMpvAudioPlayer(const MpvAudioOptions& options) {
    const auto make = mpvEntry<MakeMpvAudioPlayerEntry>(kMakeMpvAudioPlayerEntry);
    return std::unique_ptr<AudioPlayer>(make ? make(options) : nullptr);
}

std::unique_ptr<VideoPlayer> makeMpvVideoPlayer(const MpvVideoOptions& options, QObject* parent) {
    const auto make = mpvEntry<MakeMpvVideoPlayerEntry>(kMakeMpvVideoPlayerEntry);
    return std::unique_ptr<VideoPlayer>(make ? make(options, parent) : nullptr);
}

}  // namespace vorela
