#include "plugins/mpv/mpv_audio_player.h"

#include <QFileInfo>
#include <algorithm>

#include "plugins/mpv/mpv_asset_stream.h"

namespace vorela {

namespace {

MpvHandle::Options audioOptions(const QByteArray& audioOutput) {
    MpvHandle::Options options = {
        {"config", "no"},         {"terminal", "no"},       {"idle", "yes"},
        {"vid", "no"},            {"video", "no"},          {"audio-display", "no"},
        {"osc", "no"},            {"ytdl", "no"},           {"load-scripts", "no"},
        {"input-default-bindings", "no"}, {"audio-fallback-to-null", "yes"},
        {"audio-client-name", "VORELA"},
    };
    if (!audioOutput.isEmpty()) options.append({"ao", audioOutput});
    return options;
}

// Maps 0..1 to mpv's percentage and clamps what lies outside: 0.5 gives 50, 1.7 gives 100.
double toMpvVolume(double volume) { return std::clamp(volume, 0.0, 1.0) * 100.0; }

}  // namespace

MpvAudioPlayer::MpvAudioPlayer() : MpvAudioPlayer(Options{}) {}

// options_ is declared before mpv_, so it is already filled when audioOptions() reads it, and it
// is destroyed after the core. That order also keeps the assetRoot pointer registered below valid
// for the core's whole life.
MpvAudioPlayer::MpvAudioPlayer(Options options)
    : options_(std::move(options)),
      mpv_(std::make_unique<MpvHandle>(audioOptions(options_.audioOutput))) {
    registerAssetStream(mpv_->raw(), &options_.assetRoot);
}

MpvAudioPlayer::~MpvAudioPlayer() = default;

void MpvAudioPlayer::loopAsset(const QString& assetPath, double volume) {
    mpv_->setString("loop-file", "inf");
    mpv_->setDouble("volume", toMpvVolume(volume));
    mpv_->setFlag("pause", false);
    mpv_->command({"loadfile", assetStreamUrl(assetPath), "replace", "start=0"});
}

void MpvAudioPlayer::playAsset(const QString& assetPath, double volume) {
    mpv_->setString("loop-file", "no");
    mpv_->setDouble("volume", toMpvVolume(volume));
    mpv_->setFlag("pause", false);
    mpv_->command({"loadfile", assetStreamUrl(assetPath), "replace", "start=0"});
}

// Sets no volume, so the file plays at the level left by the last call that set one. A negative
// start counts as 0.
void MpvAudioPlayer::playFile(const QString& path, double fromSeconds) {
    mpv_->setString("loop-file", "no");
    mpv_->setFlag("pause", false);
    // An absolute path is never mistaken for a URL or an option.
    mpv_->command({"loadfile", QFileInfo(path).absoluteFilePath().toUtf8(), "replace",
                   "start=" + mpvNumber(std::max(0.0, fromSeconds))});
}

void MpvAudioPlayer::stop() { mpv_->command({"stop"}); }

void MpvAudioPlayer::setVolume(double volume) { mpv_->setDouble("volume", toMpvVolume(volume)); }

// Gives 0 when mpv has no position to report, for example with nothing loaded.
double MpvAudioPlayer::positionSeconds() { return mpv_->getDouble("time-pos", 0.0); }

}  // namespace vorela
