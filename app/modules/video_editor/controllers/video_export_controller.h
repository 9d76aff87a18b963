#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vorela {

class EditorSession;
class HardwareEncoderChoice;
class Job;
class MediaProbeCache;

// One row of the "Exportar video" sheet.
struct ExportPresetRow {
    QString name;         // "HD", "FHD", "2K", "4K"
    QSize canvas;         // the file's size for the current project
    QString line;         // description · H.264 alta calidad · maxrate
    qint64 estimatedBytes = 0;  // at most this big (the preset's peak rates over the composition)
    bool current = false;       // the preset last chosen
};

// The editor's export: the preset rows, one export at a time as a job with
// progress and time left, Cancel (FFmpeg stopped, no file left), and the
// result written back to the session (status, last export). While it runs
// the editor stays usable: the export works on the project as it was when
// it started; only another export is refused.
class VideoExportController : public QObject {
    Q_OBJECT
public:
    explicit VideoExportController(EditorSession& session, QObject* parent = nullptr);
    ~VideoExportController() override;

    // The render plan has video, the editor is not busy and no export runs.
    bool canExport() const;
    bool isExporting() const { return running_; }
    QList<ExportPresetRow> presetRows() const;
    // "≈ 48 MB", "≈ 1,2 GB".
    static QString sizeText(qint64 bytes);

    // Exports with preset (steps of the export flow); shows its own messages.
    QCoro::Task<> exportCurrentVideo(QString preset);
    // Stops the running export; nothing is saved.
    void cancel();
    bool canCancel() const;
    // Seconds of encoding left, from the pace so far; none while unknown.
    std::optional<double> secondsLeft() const;
    // "Quedan 1:05" (empty while unknown).
    QString timeLeftText() const;

    // Whether exports may use a hardware H.264 encoder (the export sheet's
    // switch, kept in the preference "export_hardware_encoder"; on unless
    // turned off). Off, or when none passes its one-second trial, libx264.
    bool hardwareEncoding() const;
    void setHardwareEncoding(bool on);

    // The job reading the project's media ahead of exports (see
    // probeProjectMedia); none when it has nothing to read.
    std::shared_ptr<Job> mediaProbing() const { return probing_; }
    const MediaProbeCache& mediaProbes() const { return *probes_; }

    // Shares the last export ("Primero exporta el proyecto." without one).
    void shareOutput();
    bool canShare() const;

signals:
    void changed();
    void message(const QString& text);

private:
    // Files entering the project (import, an opened or recovered project)
    // are read for the export in the background as soon as the project
    // changed, one job at a time.
    void projectChanged();
    void probeProjectMedia();

    EditorSession& session_;
    bool running_ = false;
    std::shared_ptr<Job> job_;
    QElapsedTimer encodeClock_;  // since the encode's first progress
    double encodeStartFraction_ = 0;
    // What this editor's exports learned: the media's probes, the hardware
    // encoder's trial.
    std::shared_ptr<MediaProbeCache> probes_;
    std::shared_ptr<HardwareEncoderChoice> encoders_;
    std::shared_ptr<Job> probing_;
    bool probeQueued_ = false;
    std::pair<int, int> probedProject_{-1, -1};  // generation and revision last looked at
};

}  // namespace vorela
