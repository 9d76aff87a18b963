#pragma once

#include <memory>

#include "core/platform/audio_player.h"
#include "core/platform/impl/mpv_players.h"
#include "plugins/mpv/mpv_handle.h"

namespace vorela {

// Sound through libmpv, without any video. Plays on the default audio
// output and falls back to a silent one when the machine has no sound
// device, so playback (and its position) still advances.
class MpvAudioPlayer : public AudioPlayer {
public:
    using Options = MpvAudioOptions;

    MpvAudioPlayer();
    explicit MpvAudioPlayer(Options options);
    ~MpvAudioPlayer() override;

    void loopAsset(const QString& assetPath, double volume) override;
    void playAsset(const QString& assetPath, double volume) override;
    void playFile(const QString& path, double fromSeconds) override;
    void stop() override;
    void setVolume(double volume) override;
    double positionSeconds() override;

private:
    Options options_;
    std::unique_ptr<MpvHandle> mpv_;
};

}  // namespace vorela
