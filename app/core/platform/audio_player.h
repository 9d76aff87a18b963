#pragma once

#include <QString>

namespace vorela {

// Plays sound only. Application assets are named by their resource path
// relative to the assets root, e.g. "sounds/1.mp3".
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Loops the asset from its beginning at volume (0..1).
    virtual void loopAsset(const QString& assetPath, double volume) = 0;
    // Plays the asset once from its beginning at volume (0..1).
    virtual void playAsset(const QString& assetPath, double volume) = 0;
    // Plays a local file once from a position in seconds.
    virtual void playFile(const QString& path, double fromSeconds) = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    virtual double positionSeconds() = 0;
};

}  // namespace vorela
