/*
 * Checks what the render engine picks out of an editor project: its length, its overlay layers,
 * sounds and watermark layers, and what shows at a given time. Each test builds a small timeline
 * from the two helpers and asks the engine's static functions about it. Track ids matter as well
 * as track types, since the main video and original sound tracks are treated differently from
 * others of their type.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"

namespace vorela {
namespace {

// The id also serves as name and source file, so a clip built here has a media path; the case
// without one is built by hand.
TimelineClip clip(const QString& id, TimelineClipType type, double start, double duration) {
    return TimelineClip({.id = id,
                         .type = type,
                         .name = id,
                         .sourceFile = QStringLiteral("/media/") + id,
                         .startSeconds = start,
                         .durationSeconds = duration})
        .normalized();
}

TimelineTrack track(const QString& id, TimelineTrackType type, QList<TimelineClip> clips, bool muted = false) {
    return TimelineTrack(id, type, id, std::move(clips), muted);
}

TEST(EditorRenderEngine, CompositionLength) {
    EditorProject empty;
    // With no clips the second argument is the length, raised to 0.5 s when shorter.
    EXPECT_DOUBLE_EQ(EditorRenderEngine::compositionDuration(empty, 12), 12);
    EXPECT_DOUBLE_EQ(EditorRenderEngine::compositionDuration(empty, 1), 1);
    EXPECT_DOUBLE_EQ(EditorRenderEngine::compositionDuration(empty, 0.1), 0.5);

    EditorProject project;
    // Clip b is listed before a yet ends last, at 10 + 20 = 30, so the length can't come from the
    // last clip in the list.
    project.timeline.tracks = {
        track(timeline_ids::kMainVideoTrack, TimelineTrackType::video,
              {clip("b", TimelineClipType::video, 10, 20), clip("a", TimelineClipType::video, 0, 10)}),
        // The mirrored original sound never lengthens the composition.
        track(timeline_ids::kOriginalAudioTrack, TimelineTrackType::audio, {clip("o", TimelineClipType::originalAudio, 0, 90)}),
        track(timeline_ids::kMusicTrack, TimelineTrackType::audio, {clip("m", TimelineClipType::music, 0, 40)}, true),
    };
    // A muted music track that ends at 40 s still counts; the fallback does not.
    EXPECT_DOUBLE_EQ(EditorRenderEngine::compositionDuration(project, 99), 40);

    // Without the music the video's 30 s remain, although the original sound runs to 90 s.
    project.timeline.tracks.removeLast();
    EXPECT_DOUBLE_EQ(EditorRenderEngine::compositionDuration(project, 99), 30);
}

TEST(EditorRenderEngine, LayersAndSounds) {
    EditorProject project;
    const TimelineClip layer = clip("layer", TimelineClipType::video, 1, 2);
    const TimelineClip disabled = TimelineClip({.id = "off", .type = TimelineClipType::video, .sourceFile = "/m/off",
                                                .durationSeconds = 2, .enabled = false});
    const TimelineClip transparent = clip("clear", TimelineClipType::video, 0, 2).copyWith({.opacity = 0});
    const TimelineClip tiny = clip("tiny", TimelineClipType::video, 0, 0.01);
    const TimelineClip noFile = TimelineClip({.id = "nofile", .type = TimelineClipType::video, .durationSeconds = 2});
    const TimelineClip mutedClip = clip("mutedclip", TimelineClipType::music, 0, 3).copyWith({.muted = true});
    // Each rejected clip has one thing against it: switched off, zero opacity, 0.01 s long, no
    // source file, its own mute or its track's mute. A new condition needs a clip of its own here
    // to be covered.
    project.timeline.tracks = {
        track(timeline_ids::kMainVideoTrack, TimelineTrackType::video, {clip("main", TimelineClipType::video, 0, 5)}),
        track("video-overlay-1", TimelineTrackType::video, {layer, disabled, transparent, tiny, noFile}),
        track(timeline_ids::kMusicTrack, TimelineTrackType::audio, {clip("song", TimelineClipType::music, 0, 3), mutedClip}),
        track("audio-track-2", TimelineTrackType::audio, {clip("quiet", TimelineClipType::music, 0, 3)}, true),
    };
    const QList<EditorRenderVideoLayer> layers = EditorRenderEngine::overlayLayers(project);
    ASSERT_EQ(layers.size(), 1);
    EXPECT_EQ(layers[0].clip.id(), "layer");
    EXPECT_EQ(layers[0].trackId, "video-overlay-1");

    const QList<TimelineClip> sounds = EditorRenderEngine::audioClips(project);
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0].id(), "song");

    // The numbers are the fallback length and the time. The layer runs from 1 to 1 + 2 = 3, so it
    // shows at 1.5 and is gone at 3: the end isn't part of the clip.
    const EditorRenderSnapshot during = EditorRenderEngine::snapshot(project, 1, 1.5);
    ASSERT_TRUE(during.mainClip);
    EXPECT_EQ(during.layers.size(), 1);
    EXPECT_TRUE(EditorRenderEngine::snapshot(project, 1, 3).layers.isEmpty());
}

TEST(EditorRenderEngine, MainClipBoundaries) {
    EditorProject project;
    project.timeline.tracks = {track(timeline_ids::kMainVideoTrack, TimelineTrackType::video,
                                     {clip("a", TimelineClipType::video, 0, 4), clip("b", TimelineClipType::video, 4, 3)})};
    // At 4 s clip a has ended and b has begun; counting the end in would make both match.
    EXPECT_EQ(EditorRenderEngine::mainClipAt(project, 4)->id(), "b");
    EXPECT_FALSE(EditorRenderEngine::mainClipAt(project, 7));
    EXPECT_FALSE(EditorRenderEngine::snapshot(project, 1, 50).mainClip);  // clamped to the end: nothing there
    // The fallback of 1 is ignored, as the clips end at 4 + 3 = 7.
    const EditorRenderPlan plan = EditorRenderEngine::plan(project, 1);
    EXPECT_TRUE(plan.hasVideo());
    EXPECT_DOUBLE_EQ(plan.durationSeconds, 7);
}

TEST(EditorRenderEngine, WatermarkLayersIncludeTheMainTrack) {
    EditorProject project;
    const QList<VideoWatermarkElement> marks = {VideoWatermarkElement::newElement(0)};
    project.timeline.tracks = {
        track(timeline_ids::kMainVideoTrack, TimelineTrackType::video,
              {clip("a", TimelineClipType::video, 0, 4).copyWith({.watermarks = marks}),
               clip("b", TimelineClipType::video, 4, 3)}),
        track("video-overlay-1", TimelineTrackType::video,
              {clip("c", TimelineClipType::video, 0, 2).copyWith({.watermarks = marks})}),
    };
    const QList<EditorRenderWatermarkLayer> layers = EditorRenderEngine::watermarkLayers(project);
    // Clip b carries no marks and drops out; the main track's layer comes before the overlay's.
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].clip.id(), "a");
    EXPECT_EQ(layers[1].clip.id(), "c");
}

}  // namespace
}  // namespace vorela
