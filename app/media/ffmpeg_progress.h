#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <optional>

namespace vorela {

// Called while FFmpeg runs: fraction of the expected duration done (0..0.995)
// and the media time processed so far.
using FfmpegProgressCallback = std::function<void(double fraction, std::chrono::milliseconds processed)>;

// The fraction reported for processedMs of media against an expected length:
// none when the expected length is missing, not finite or not positive;
// otherwise processed ÷ expected clamped to 0..0.995 (never 1 while running).
std::optional<double> ffmpegProgressFraction(qint64 processedMs, std::optional<double> expectedDurationSeconds);

// Reads FFmpeg's "-progress" key=value stream as it arrives in pieces.
// "out_time_us" and "out_time_ms" both hold microseconds, "out_time" is
// HH:MM:SS.micro; "N/A" values are skipped. Each completed block (ending in a
// "progress=" line) yields the latest processed time.
class FfmpegProgressParser {
public:
    // Feeds more output; returns the processed time of the last block that
    // completed within it, if any carried a time.
    std::optional<std::chrono::milliseconds> feed(const QByteArray& chunk);
    // Whether a block completed by the last feed differs from the block
    // before it in frames written, time processed or bytes written: the run
    // moved on.
    bool movedInLastFeed() const { return moved_; }
    // Whether any block has completed yet.
    bool sawBlock() const { return !lastSignature_.isNull(); }

private:
    void takeLine(const QByteArray& line);

    QByteArray pending_;
    std::optional<qint64> blockMicros_;
    std::optional<std::chrono::milliseconds> completed_;
    QByteArray blockSignature_;
    QByteArray lastSignature_;
    bool moved_ = false;
};

}  // namespace vorela
