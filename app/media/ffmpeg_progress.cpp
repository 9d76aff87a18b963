/*
 * Reads FFmpeg's key=value progress output as it arrives in arbitrary chunks and turns processed
 * time into a fraction. feed() cuts out complete lines and takeLine() gathers them into a block,
 * which the "progress" key closes.
 */
#include "media/ffmpeg_progress.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace vorela {
namespace {

std::optional<qint64> parseMicros(const QByteArray& value) {
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// "HH:MM:SS.ffffff" (FFmpeg writes a leading "-" for negative times).
std::optional<qint64> parseClockMicros(const QByteArray& value) {
    const QList<QByteArray> parts = value.split(':');
    if (parts.size() != 3) return std::nullopt;
    bool okH = false, okM = false, okS = false;
    const double h = parts[0].toDouble(&okH);
    const double m = parts[1].toDouble(&okM);
    const double s = parts[2].toDouble(&okS);
    if (!okH || !okM || !okS) return std::nullopt;
    // For example, "00:01:02.5" gives 62,500,000.
    return static_cast<qint64>(std::llround((h * 3600 + m * 60 + s) * 1e6));
}

}  // namespace

std::optional<double> ffmpegProgressFraction(qint64 processedMs, std::optional<double> expectedDurationSeconds) {
    if (!expectedDurationSeconds || !std::isfinite(*expectedDurationSeconds) || *expectedDurationSeconds <= 0)
        return std::nullopt;
    const double fraction = static_cast<double>(processedMs) / (*expectedDurationSeconds * 1000.0);
    // 30,000 ms of an expected 60 s gives 0.5, while 60,000 ms gives 0.995: processed time alone
    // never reports completion, as the expected duration may be off.
    return std::clamp(fraction, 0.0, 0.995);
}

std::optional<std::chrono::milliseconds> FfmpegProgressParser::feed(const QByteArray& chunk) {
    pending_ += chunk;
    // Both results cover this call only. When a chunk closes several blocks, the last one with a
    // readable time wins.
    completed_.reset();
    moved_ = false;
    qsizetype newline;
    while ((newline = pending_.indexOf('\n')) >= 0) {
        takeLine(pending_.left(newline).trimmed());
        pending_.remove(0, newline + 1);
    }
    // Lines are a few dozen bytes: a longer run without a line end is not
    // progress output and is not kept.
    if (pending_.size() > 4096) pending_.clear();
    return completed_;
}

void FfmpegProgressParser::takeLine(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) return;
    const QByteArray key = line.left(eq);
    const QByteArray value = line.mid(eq + 1).trimmed();
    if (key == "frame" || key == "out_time_us" || key == "total_size") blockSignature_ += key + '=' + value + ';';
    // FFmpeg's out_time_ms holds microseconds despite its name, so both keys are read alike. An
    // unreadable value such as "N/A" leaves an earlier time in place.
    if (key == "out_time_us" || key == "out_time_ms") {
        if (const auto us = parseMicros(value)) blockMicros_ = us;
    } else if (key == "out_time") {
        // The clock text is only a fallback for a block that has no microsecond value so far.
        if (!blockMicros_) blockMicros_ = parseClockMicros(value);
    } else if (key == "progress") {
        // 1,500,000 microseconds become 1500 ms; negative times become 0.
        if (blockMicros_) completed_ = std::chrono::milliseconds(std::max<qint64>(0, *blockMicros_ / 1000));
        blockMicros_.reset();
        blockSignature_ += value;  // "end" differs from "continue"
        // A block that repeats the previous frame, time, size and state does not count as
        // movement, even though it still yields a time.
        if (blockSignature_ != lastSignature_) moved_ = true;
        lastSignature_ = blockSignature_;
        blockSignature_.clear();
    }
}

}  // namespace vorela
