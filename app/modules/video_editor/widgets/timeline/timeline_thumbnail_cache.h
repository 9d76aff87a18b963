#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

namespace vorela {

// Filmstrip frames for the timeline, decoded off the UI thread at the
// height they are drawn and kept while the timeline lives. A frame that
// cannot be read stays failed (the card shows a film icon instead).
class TimelineThumbnailCache : public QObject {
    Q_OBJECT
public:
    explicit TimelineThumbnailCache(int height, QObject* parent = nullptr);

    enum class State { loading, ready, failed };
    // The frame, or a null pixmap while loading (loading starts here) or
    // when it failed; state tells which.
    QPixmap frame(const QString& path, State* state = nullptr);
    // Waits for every frame asked for so far (tools and tests).
    void waitForPending();

signals:
    // A frame finished loading.
    void frameReady();

private:
    void store(const QString& path, const QImage& image);

    int height_;
    QHash<QString, QPixmap> frames_;
    QSet<QString> failed_;
    QSet<QString> pending_;
};

}  // namespace vorela
