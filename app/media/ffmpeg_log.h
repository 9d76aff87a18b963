#pragma once

#include <QByteArray>
#include <QString>

namespace vorela {

// FFmpeg's log of one run, kept within bounds: a damaged input can make
// FFmpeg write a warning per frame for hours. The beginning (where the
// inputs are described) and the end (where the reason of a failure is) are
// kept; what lies between is replaced by one line saying how much was left
// out.
class FfmpegLogBuffer {
public:
    static constexpr qsizetype kKeptHead = 256 * 1024;
    static constexpr qsizetype kKeptTail = 256 * 1024;

    void append(const QByteArray& chunk);
    QString text() const;

private:
    QByteArray head_;
    QByteArray tail_;
    qint64 dropped_ = 0;
};

// The last `count` lines of a log that hold more than blanks, joined by
// newlines: what to show next to a failure.
QString ffmpegLastLines(const QString& logs, int count = 12);

}  // namespace vorela
