#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QCoro/QCoroTask>

namespace vorela {

// One video player. Several may exist at once. Frames are rendered off the
// UI thread into images that a widget draws; changed() fires (on the UI
// thread) when the position, state or frame moved on.
class VideoPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoPlayer() override = default;

    virtual void open(const QString& localPath) = 0;
    // Completes when the file is loaded (true) or failed to load (false).
    virtual QCoro::Task<bool> initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;
    virtual void seekMs(qint64 positionMs) = 0;
    virtual void setVolume(double volume) = 0;  // 0..1
    virtual void setLooping(bool looping) = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;
    virtual QSize naturalSize() const = 0;
    virtual double aspectRatio() const = 0;
    // The latest rendered frame (null before the first one).
    virtual QImage currentFrame() const = 0;

signals:
    void changed();
};

}  // namespace vorela
