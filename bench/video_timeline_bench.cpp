// The video editor's timeline under a big project: 300 clips on 8 tracks
// (the main video's pieces with their filmstrip, overlay layers, sound),
// repainted whole at 1920 px (target under 8 ms), and one update of a clip
// drag: the snapped move through the session and the repaint it causes
// (target under 16 ms, one frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "modules/video_editor/controllers/timeline_view_state.h"
#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/premium_editor_timeline.h"
#include "modules/video_editor/widgets/timeline/timeline_overview.h"
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"
#include "modules/video_editor/widgets/timeline/track_detail_editor.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace {

using namespace vorela;
using namespace vorela::timeline_ids;

// The track loop below gives each index from 0 to 7 a fixed role, so changing this count adds or
// drops roles as well as spreading the clips differently.
constexpr int kTracks = 8;
constexpr int kClips = 300;

// The trim start equals the timeline start, so a clip shows the part of the source that lies at
// its own position: one starting at 15 with length 2.5 is trimmed from 15 to 17.5. Start plus
// length therefore has to stay within the 120 s source.
TimelineClip benchClip(const QString& id, TimelineClipType type, const QString& file, double start, double length) {
    return TimelineClip({.id = id,
                         .type = type,
                         .name = id + QStringLiteral(".mp4"),
                         .sourceFile = file,
                         .startSeconds = start,
                         .durationSeconds = length,
                         .sourceDurationSeconds = 120.0,
                         .trimStartSeconds = start,
                         .trimEndSeconds = start + length})
        .normalized();
}

// A session with a 120 s main video cut into pieces, 4 overlay layers, the
// original sound, music and one more audio track: 300 clips in all.
struct BigTimeline {
    // Members are destroyed in reverse order, so the timeline goes before the session it refers
    // to, and the fakes, declared first, outlive everything built on them.
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    EditorSession session;
    std::unique_ptr<PremiumEditorTimeline> timeline;

    BigTimeline() {
        // The same 120 s length is given to the fake player, the test clip, the project and the
        // trim range; they have to change together.
        fakes.video->durationMs = 120'000;
        const QString video = dir.filePath(QStringLiteral("main.mp4"));
        test::makeTestClip(video, 320, 180, 120);
        EditorProject p;
        p.video.sourceVideo = video;
        p.video.durationSeconds = 120;
        p.timeline.trimRange = {0, 120};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        syncCanonicalTracks(p);
        const int perTrack = kClips / kTracks;
        QList<TimelineTrack> tracks;
        for (int t = 0; t < kTracks; ++t) {
            const bool audio = t >= 5;
            // Index 0 is the main video, 1 to 4 are overlays, 5 the original sound, 6 the music
            // and 7 the extra audio track. The drag benchmark relies on the overlay ids being the
            // prefix plus the index.
            const QString id = t == 0 ? kMainVideoTrack
                               : t == 5 ? kOriginalAudioTrack
                               : t == 6 ? kMusicTrack
                               : audio  ? QStringLiteral("audio-track-%1").arg(t)
                                        : kOverlayPrefix + QString::number(t);
            const TimelineClipType type = !audio ? TimelineClipType::video
                                          : t == 5 ? TimelineClipType::originalAudio
                                                   : TimelineClipType::music;
            QList<TimelineClip> clips;
            // The remainder goes to the first tracks: 300 / 8 is 37 with 4 left over, so tracks 0
            // to 3 hold 38 clips and tracks 4 to 7 hold 37, which is 152 + 148 = 300.
            const int count = perTrack + (t < kClips % kTracks ? 1 : 0);
            for (int i = 0; i < count; ++i) {
                // Starts are 3 s apart and clips last 2.5 s, leaving 0.5 s gaps with no overlap.
                // The last clip of a 38-clip track runs from 111 to 113.5, inside the 120 s
                // source.
                clips.append(benchClip(QStringLiteral("c%1-%2").arg(t).arg(i), type, video, i * 3.0, 2.5));
            }
            tracks.append(TimelineTrack(id, audio ? TimelineTrackType::audio : TimelineTrackType::video,
                                        t == 0 ? kMainVideoLabel : QStringLiteral("PISTA %1").arg(t), clips));
        }
        p.timeline.tracks = tracks;
        for (const TimelineTrack& t : tracks) p.timeline.editedTrackIds.insert(t.id());
        session.replaceProject(p);
        // The main filmstrip, made by FFmpeg as in the editor.
        auto thumbnails = session.generateTimelineThumbnails(video, 120);
        test::waitUntil([&] { return !session.state().media.timelineThumbnails.isEmpty(); }, 60000);
        // The callback captures this, so a BigTimeline must stay where it was constructed; both
        // benchmarks build it in place as a local.
        timeline = std::make_unique<PremiumEditorTimeline>(session, [this](double t) { session.setPlayhead(t); });
        timeline->resize(1920, 900);
        timeline->setDetailExpanded(true);
        timeline->show();
        // Pending show and layout events are handled here, before the viewport size is read for
        // the images.
        QApplication::processEvents();
        // Every frame decoded once, as after the first paint.
        QImage warm(timeline->overview()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&warm);
        timeline->overview()->paintInto(painter);
        // Painting asks for the thumbnails and this waits for them, which keeps their decoding out
        // of the timed loops.
        timeline->thumbnails().waitForPending();
    }
};

void BM_TimelineFullRepaint300Clips(benchmark::State& state) {
    BigTimeline big;
    TimelineOverview* overview = big.timeline->overview();
    TrackDetailEditor* detail = big.timeline->detailEditor();
    QImage lanes(overview->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage rows(detail->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        {
            QPainter p(&lanes);
            overview->paintInto(p);
        }
        {
            QPainter p(&rows);
            detail->paintInto(p);
        }
        benchmark::DoNotOptimize(lanes.constBits());
    }
    state.counters["clips"] = kClips;
    state.counters["width_px"] = overview->width();
}
BENCHMARK(BM_TimelineFullRepaint300Clips)->Unit(benchmark::kMillisecond);

void BM_TimelineDragUpdate(benchmark::State& state) {
    BigTimeline big;
    TimelineViewState& view = big.timeline->viewState();
    TimelineOverview* overview = big.timeline->overview();
    QImage lanes(overview->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const QString track = kOverlayPrefix + QStringLiteral("2");
    // The id follows the constructor's pattern: track 2, clip 5, which starts at 15 s. The move
    // must have begun before updateClipMove is timed, so a refusal ends the benchmark with an
    // error.
    if (!view.startClipMove(track, QStringLiteral("c2-5"))) {
        state.SkipWithError("the clip cannot be moved");
        return;
    }
    double dx = 3;
    for (auto _ : state) {
        view.updateClipMove(dx);
        // The offset alternates between 3 and -3, so no update repeats the one before it and the
        // clip does not drift away over many iterations.
        dx = -dx;
        QPainter p(&lanes);
        overview->paintInto(p);
    }
    // The drag is finished once, outside the timed loop, and before the undo stack is counted, so
    // the counter covers the whole drag.
    view.finishClipMove();
    state.counters["history_steps"] = double(big.session.history().undoStack.size());
}
BENCHMARK(BM_TimelineDragUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
