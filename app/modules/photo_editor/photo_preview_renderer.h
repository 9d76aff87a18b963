#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <optional>

#include "modules/photo_editor/ai_tool.h"
#include "modules/photo_editor/photo_preview_math.h"

namespace vorela {

// Shows what will be saved: a short while after the last change of the
// tool or the sliders it runs the real processing pass on the screen-sized
// copy, off the UI thread, and hands the result over. Results overtaken by
// a newer change are dropped.
class PhotoPreviewRenderer : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 90;

    explicit PhotoPreviewRenderer(QObject* parent = nullptr);

    void setSource(const QImage& reduced);
    // fullPass: whether the saved file takes the full pass (renderUsesFullPass).
    void request(const PhotoPreviewState& state, AiTool tool, bool fullPass);
    bool isRunning() const { return running_; }

    // The pass the saved file gets, on an image already in memory (BGRA).
    static QImage renderPreview(const QImage& reduced, AiTool tool, const PhotoAdjustments& adjustments,
                                bool fullPass);

signals:
    void rendered(const QImage& image, const vorela::PhotoPreviewState& forState);

private:
    void start();

    QImage source_;
    PhotoPreviewState state_;
    AiTool tool_ = AiTool::none;
    bool fullPass_ = false;
    bool pending_ = false;
    bool running_ = false;
    int generation_ = 0;
    struct Rendered {
        PhotoPreviewState state;
        AiTool tool;
        bool fullPass;
    };
    std::optional<Rendered> lastRendered_;
    QTimer settle_;
};

}  // namespace vorela
