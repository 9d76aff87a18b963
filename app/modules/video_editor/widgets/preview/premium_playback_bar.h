#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPropertyAnimation;

namespace vorela {

class EditorSession;
class IconButton;
class PlaybackController;
class RoundPlayButton;
class BusySpinner;

// Minutes and whole seconds of a time ("1:05"); never "0:60".
QString playbackClock(double seconds);

// The transport bar under the preview: play or pause; the playhead and the
// project's length (the status without a video); while a long job runs its
// phase, percentage, progress bar and processed time with a spinner;
// otherwise undo and redo (when shown), export and share.
class PremiumPlaybackBar : public QWidget {
    Q_OBJECT
public:
    PremiumPlaybackBar(EditorSession& session, PlaybackController& playback, QWidget* parent = nullptr);

    void setUndoRedoShown(bool shown);
    // The middle text as shown.
    QString timeText() const;
    QString processedText() const;

signals:
    void exportRequested();
    void shareRequested();

private:
    void refresh();

    EditorSession& session_;
    PlaybackController& playback_;
    RoundPlayButton* play_;
    QLabel* middle_;
    QLabel* processed_;
    QProgressBar* progress_;
    QPropertyAnimation* progressAnimation_;
    BusySpinner* spinner_;
    IconButton* undo_;
    IconButton* redo_;
    QWidget* separator_;
    IconButton* export_;
    IconButton* share_;
    bool undoRedoShown_ = true;
};

}  // namespace vorela
