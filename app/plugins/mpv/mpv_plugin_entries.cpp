// The entry points of the "vorela_mpv" plug-in (see
// core/platform/impl/mpv_players.h).
#include <QtGlobal>

#include "core/platform/impl/mpv_players.h"
#include "plugins/mpv/mpv_audio_player.h"
#include "plugins/mpv/mpv_video_player.h"

extern "C" {

Q_DECL_EXPORT vorela::AudioPlayer* vorela_make_mpv_audio_player(const vorela::MpvAudioOptions& options) {
    return new vorela::MpvAudioPlayer(options);
}

Q_DECL_EXPORT vorela::VideoPlayer* vorela_make_mpv_video_player(const vorela::MpvVideoOptions& options,
                                                                 QObject* parent) {
    return new vorela::MpvVideoPlayer(options, parent);
}

}  // extern "C"

// The names above are the ones the application resolves.
static_assert(std::is_same_v<decltype(&vorela_make_mpv_audio_player), vorela::MakeMpvAudioPlayerEntry>);
static_assert(std::is_same_v<decltype(&vorela_make_mpv_video_player), vorela::MakeMpvVideoPlayerEntry>);
