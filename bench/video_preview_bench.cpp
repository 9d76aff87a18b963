// The video editor's preview presenting one frame at 1080p: the main
// player's picture scaled into a 1920 × 1080 video rectangle (from the
// player's 1280 × 720 frames, and from full 1920 × 1080 frames), with and
// without an overlay layer, painted as the widget paints it.
#include <benchmark/benchmark.h>

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPainter>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/video_preview.h"
#include "support/fakes/fake_services.h"

namespace {

using namespace vorela;

// state.range(0): frame height (720 or 1080); range(1): overlay layers.
void BM_PreviewFramePresentation1080p(benchmark::State& state) {
    test::ScopedFakeServices fakes;
    const int frameHeight = int(state.range(0));
    fakes.video->size = QSize(frameHeight * 16 / 9, frameHeight);
    fakes.video->durationMs = 20'000;
    EditorSession session;
    PlaybackController playback(session);
    EditorProject project;
    project.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
    project.video.durationSeconds = 20;
    project.timeline.trimRange = {0, 20};
    session.replaceProject(project);
    for (int i = 0; i < state.range(1); ++i) {
        session.perform([](EditorProject& p) {
            p.timeline.addSecondaryVideo(true, QStringLiteral("/videos/capa.mp4"), std::nullopt, 10, 0);
        });
    }
    QCoro::waitFor(session.reconcileTimelineVideoRuntime());
    VideoPreview preview(session, playback);
    preview.resize(1932, 1092);  // a 1920 × 1080 video rectangle
    playback.previewAt(1);
    QImage target(preview.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        preview.render(painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(QStringLiteral("%1p frames, %2 layer(s)").arg(frameHeight).arg(state.range(1)).toStdString());
}
BENCHMARK(BM_PreviewFramePresentation1080p)
    ->Args({720, 0})
    ->Args({1080, 0})
    ->Args({720, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
