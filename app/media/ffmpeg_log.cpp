/*
 * Keeps a long log within fixed bounds and picks out its closing lines. Bytes fill the head first,
 * and the rest goes to a tail that sheds its oldest bytes.
 */
#include "media/ffmpeg_log.h"

#include <QStringList>

namespace vorela {

void FfmpegLogBuffer::append(const QByteArray& chunk) {
    QByteArray rest = chunk;
    if (head_.size() < kKeptHead) {
        const qsizetype room = kKeptHead - head_.size();
        head_ += rest.left(room);
        rest.remove(0, std::min(room, rest.size()));
    }
    if (rest.isEmpty()) return;
    tail_ += rest;
    if (tail_.size() > kKeptTail) {
        // For example, one 600 KiB chunk puts 256 KiB in the head and 344 KiB here, so 88 KiB are
        // dropped.
        const qsizetype excess = tail_.size() - kKeptTail;
        dropped_ += excess;
        tail_.remove(0, excess);
    }
}

QString FfmpegLogBuffer::text() const {
    // Joined before decoding, so a UTF-8 character split between head and tail stays whole.
    if (dropped_ == 0) return QString::fromUtf8(head_ + tail_);
    return QString::fromUtf8(head_) + QStringLiteral("\n[... %1 bytes del registro omitidos ...]\n").arg(dropped_) +
           QString::fromUtf8(tail_);
}

QString ffmpegLastLines(const QString& logs, int count) {
    QStringList kept;
    const QStringList lines = logs.split(u'\n');
    // Walks backwards to stop early; prepend restores the original order.
    for (auto it = lines.crbegin(); it != lines.crend() && kept.size() < count; ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty()) kept.prepend(line);
    }
    return kept.join(u'\n');
}

}  // namespace vorela
