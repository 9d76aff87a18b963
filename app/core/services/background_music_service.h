#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "core/platform/audio_player.h"

namespace vorela {

// Plays the one quiet background track while the live-tools hub is open.
// The application uses a single process-wide instance (instance()); tests
// build their own with an injected player.
class BackgroundMusicService {
public:
    static inline const QString kTrackAsset = QStringLiteral("sounds/1.mp3");
    static constexpr double kVolume = 0.1;

    // Created on first use with a player from the registered services; it
    // lives, with its player, until the process ends.
    static BackgroundMusicService& instance();

    explicit BackgroundMusicService(std::unique_ptr<AudioPlayer> player);
    BackgroundMusicService(const BackgroundMusicService&) = delete;
    BackgroundMusicService& operator=(const BackgroundMusicService&) = delete;

    // Loops the track from its beginning; does nothing while already playing.
    QCoro::Task<> start();
    QCoro::Task<> stop();
    // Starts or stops; answers the new on/off state.
    QCoro::Task<bool> toggle();

    bool isPlaying() const { return playing_; }

private:
    std::unique_ptr<AudioPlayer> player_;
    bool playing_ = false;
};

}  // namespace vorela
