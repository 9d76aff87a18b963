#include "core/services/background_music_service.h"

#include <utility>

#include "core/platform/services.h"

namespace vorela {

namespace {

// Stands in when no audio player is registered (a tool run without sound
// services), so opening the hub never fails for lack of a player.
class SilentAudioPlayer : public AudioPlayer {
public:
    void loopAsset(const QString&, double) override {}
    void playAsset(const QString&, double) override {}
    void playFile(const QString&, double) override {}
    void stop() override {}
    void setVolume(double) override {}
    double positionSeconds() override { return 0.0; }
};

std::unique_ptr<AudioPlayer> makeRegisteredOrSilentPlayer() {
    const auto& make = services().makeAudioPlayer;
    if (make) {
        if (auto player = make()) return player;
    }
    return std::make_unique<SilentAudioPlayer>();
}

}  // namespace

BackgroundMusicService& BackgroundMusicService::instance() {
    static BackgroundMusicService service(makeRegisteredOrSilentPlayer());
    return service;
}

BackgroundMusicService::BackgroundMusicService(std::unique_ptr<AudioPlayer> player)
    : player_(std::move(player)) {}

QCoro::Task<> BackgroundMusicService::start() {
    if (playing_) co_return;
    // Set before the player is asked, so a second start issued while this
    // one is still completing does nothing.
    playing_ = true;
    try {
        player_->loopAsset(kTrackAsset, kVolume);
    } catch (...) {
        // The caller gets the error; the music is not playing, so the next
        // start or toggle must try again instead of stopping.
        playing_ = false;
        throw;
    }
    co_return;
}

QCoro::Task<> BackgroundMusicService::stop() {
    player_->stop();
    playing_ = false;
    co_return;
}

QCoro::Task<bool> BackgroundMusicService::toggle() {
    if (playing_) {
        co_await stop();
        co_return false;
    }
    co_await start();
    co_return true;
}

}  // namespace vorela
