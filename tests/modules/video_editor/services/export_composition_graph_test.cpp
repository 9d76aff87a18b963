/*
 * Pins the FFmpeg filter graph text of an export: canvas size, number formatting, the video chains
 * that place, censor, stack and watermark clips, and the audio chains that trim, delay and mix
 * sounds. Graph tests fill an input struct, call a builder and compare the result whole or in
 * parts, often after splitting it at semicolons. Input numbers tie both graphs to the files handed
 * to FFmpeg: main clips first, then overlays, then added sounds or watermark images. The last two
 * tests cover the faster graph form, held against the default one, and inputs opened by seeking.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/services/export_composition_graph.h"
#include "media/filter_numbers.h"

namespace vorela {
namespace {

// The source path is built from the id, and picture sizes are looked up by that path, so a test
// giving sizes must use /media/c.mp4 for id c.
TimelineClip videoClip(const QString& id, double start, double duration, double trimStart = 0, double source = 60) {
    return TimelineClip({.id = id,
                         .type = TimelineClipType::video,
                         .name = id + QStringLiteral(".mp4"),
                         .sourceFile = QStringLiteral("/media/") + id + QStringLiteral(".mp4"),
                         .startSeconds = start,
                         .durationSeconds = duration,
                         .sourceDurationSeconds = source,
                         .trimStartSeconds = trimStart})
        .normalized();
}

TEST(ExportCanvasSize, PresetsTimesFormats) {
    struct Row {
        SocialFormat format;
        std::optional<double> source;
        QSize sizes[4];
    };
    // For shapes up to 16:9 the preset is the short side: 720 at 9:16 gives 720×1280. Source keeps
    // the picture's own shape, or 16:9 when that is unknown. A wider shape keeps the 16:9 width
    // and loses height: 1280 / (21/9) = 548.57, rounded to 549, then made even as 548. Fixed
    // formats ignore the source shape, as the 0.5 and 16:9 given to them show.
    const Row rows[] = {
        {SocialFormat::source, std::nullopt, {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}}},
        {SocialFormat::landscape169, 0.5, {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}}},
        {SocialFormat::vertical916, std::nullopt, {{720, 1280}, {1080, 1920}, {1440, 2560}, {2160, 3840}}},
        {SocialFormat::square11, 16.0 / 9, {{720, 720}, {1080, 1080}, {1440, 1440}, {2160, 2160}}},
        {SocialFormat::portrait45, std::nullopt, {{720, 900}, {1080, 1350}, {1440, 1800}, {2160, 2700}}},
        {SocialFormat::source, 4.0 / 3, {{960, 720}, {1440, 1080}, {1920, 1440}, {2880, 2160}}},
        {SocialFormat::source, 21.0 / 9, {{1280, 548}, {1920, 822}, {2560, 1096}, {3840, 1646}}},
    };
    const int heights[] = {720, 1080, 1440, 2160};
    for (const Row& row : rows) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(exportCanvasSize(heights[i], row.format, row.source), row.sizes[i])
                << toString(row.format).toStdString() << " " << heights[i];
        }
    }
}

TEST(ExportCanvasSize, EvenDimension) {
    // The value is rounded to a whole number, then down to even, because yuv420p halves its colour
    // planes both ways. Results that would be 0 or less become 2.
    EXPECT_EQ(evenDimension(720.4), 720);
    EXPECT_EQ(evenDimension(721), 720);
    EXPECT_EQ(evenDimension(720.5), 720);  // 721 rounded, then made even
    EXPECT_EQ(evenDimension(0.2), 2);
    EXPECT_EQ(evenDimension(-5), 2);
}

TEST(FilterNumbers, DecimalsAndRounding) {
    // Six decimals for ordinary numbers, eight for angles. A huge value switches to exponent form,
    // and halves round away from zero on both sides.
    EXPECT_EQ(filterNumber(7), QStringLiteral("7.000000"));
    EXPECT_EQ(filterNumber(0.1234567), QStringLiteral("0.123457"));
    EXPECT_EQ(filterAngle(1.5707963267948966), QStringLiteral("1.57079633"));
    EXPECT_EQ(filterNumber(1e21), QStringLiteral("1e+21"));
    EXPECT_EQ(roundToInt(2.5), 3);
    EXPECT_EQ(roundToInt(-2.5), -3);
}

// Export of a 7 s HD project: two main clips (the second trimmed), one
// overlay and one music clip, all with sound.
TEST(ExportCompositionGraph, WorkedExampleComesOutVerbatim) {
    const TimelineClip main0 = videoClip(QStringLiteral("m0"), 0, 4, 0);
    const TimelineClip main1 = videoClip(QStringLiteral("m1"), 4, 3, 6.5);
    const TimelineClip overlay =
        videoClip(QStringLiteral("o0"), 1, 2, 0).copyWith({.positionX = 0.78, .positionY = 0.72, .scale = 0.38, .opacity = 1});
    const TimelineClip music = TimelineClip({.id = QStringLiteral("music"),
                                             .type = TimelineClipType::music,
                                             .sourceFile = QStringLiteral("/media/song.m4a"),
                                             .durationSeconds = 7,
                                             .sourceDurationSeconds = 180,
                                             .volume = 0.85})
                                   .normalized();

    VideoLayersFilterInput video;
    video.mainClips = {main0, main1};
    video.overlayClips = {overlay};
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 7;
    // trim cuts each clip from its source, then setpts restarts it at zero and adds its timeline
    // start: main1 leaves the file at 6.5 s and appears at 4 s. The bases form a chain,
    // timelinebase0 to mainbase1, mainbase2 and overlaybase1, so a later clip lies on top. The
    // overlay is 0.38 × 1280 = 486.4, so 486 wide, and -2 lets FFmpeg choose an even height in
    // proportion.
    const QStringList expectedVideo = {
        "color=c=black:s=1280x720:r=30:d=7.000000,format=rgba[timelinebase0]",
        "[0:v:0]trim=start=0.000000:duration=4.000000,setpts=PTS-STARTPTS+0.000000/TB,scale=1280:720:force_original_aspect_ratio=decrease,pad=1280:720:(ow-iw)/2:(oh-ih)/2:color=black@0,setsar=1,format=rgba[mainclip0]",
        "[timelinebase0][mainclip0]overlay=0:0:eof_action=pass:repeatlast=0:shortest=0:enable='between(t,0.000000,4.000000)'[mainbase1]",
        "[1:v:0]trim=start=6.500000:duration=3.000000,setpts=PTS-STARTPTS+4.000000/TB,scale=1280:720:force_original_aspect_ratio=decrease,pad=1280:720:(ow-iw)/2:(oh-ih)/2:color=black@0,setsar=1,format=rgba[mainclip1]",
        "[mainbase1][mainclip1]overlay=0:0:eof_action=pass:repeatlast=0:shortest=0:enable='between(t,4.000000,7.000000)'[mainbase2]",
        "[2:v:0]trim=start=0.000000:duration=2.000000,setpts=PTS-STARTPTS+1.000000/TB,scale=486:-2,setsar=1,format=rgba,colorchannelmixer=aa=1.000000[layer0]",
        "[mainbase2][layer0]overlay=x=(main_w*0.780000)-overlay_w/2:y=(main_h*0.720000)-overlay_h/2:eof_action=pass:repeatlast=0:shortest=0:enable='between(t,1.000000,3.000000)'[overlaybase1]",
        "[overlaybase1]fps=30:round=near,format=yuv420p[vout]",
    };
    EXPECT_EQ(buildVideoLayersFilter(video), expectedVideo.join(u';'));

    ProjectAudioFilterInput audio;
    audio.mainClips = {main0, main1};
    audio.overlayClips = {overlay};
    audio.addedAudioClips = {music};
    // Two main clips and one overlay take inputs 0 to 2, so added sounds begin at 3; hasAudio is
    // indexed by the same numbers.
    audio.firstAddedAudioInput = 3;
    audio.hasAudio = {true, true, true, true};
    audio.videoVolume = 1;
    audio.durationSeconds = 7;
    // asetpts restarts each sound at zero, so adelay alone places it: a start of 4 s becomes 4000
    // ms for both channels. apad fills each up to 7 s. With normalize=0 amix adds the sounds
    // without scaling them down by their number, so the limiter after it holds the peaks.
    const QStringList expectedAudio = {
        "[0:a:0]atrim=start=0.000000:duration=4.000000,asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_fmts=fltp:channel_layouts=stereo,volume=1.000000,adelay=0|0,apad=whole_dur=7.000000[mainaud0]",
        "[1:a:0]atrim=start=6.500000:duration=3.000000,asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_fmts=fltp:channel_layouts=stereo,volume=1.000000,adelay=4000|4000,apad=whole_dur=7.000000[mainaud1]",
        "[2:a:0]atrim=start=0.000000:duration=2.000000,asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_fmts=fltp:channel_layouts=stereo,volume=1.000000,adelay=1000|1000,apad=whole_dur=7.000000[overaud0]",
        "[3:a:0]atrim=start=0.000000:duration=7.000000,asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_fmts=fltp:channel_layouts=stereo,volume=0.850000,adelay=0|0,apad=whole_dur=7.000000[addedaud0]",
        "[mainaud0][mainaud1][overaud0][addedaud0]amix=inputs=4:duration=longest:dropout_transition=0:normalize=0,alimiter=limit=0.98,atrim=duration=7.000000,asetpts=PTS-STARTPTS[aout]",
    };
    EXPECT_EQ(buildProjectAudioFilter(audio), expectedAudio.join(u';'));
}

TEST(ExportCompositionGraph, RotationFlipsAndSocialFill) {
    VideoLayersFilterInput video;
    video.width = 720;
    video.height = 720;
    video.durationSeconds = 2;
    video.socialFormat = SocialFormat::square11;
    // A turn of 0.0005 is small enough to be ignored: the whole-string check on chains[1] has no
    // rotate filter.
    video.mainClips = {videoClip(QStringLiteral("a"), 0, 1).copyWith({.rotation = 0.0005}),
                       videoClip(QStringLiteral("b"), 1, 1).copyWith(
                           {.rotation = 1.5707963267948966, .flipHorizontal = true, .flipVertical = true})};
    // Chain 0 is the background; each main clip then takes two chains, its own and its overlay, so
    // the clips are at 1 and 3. The square format swaps the padded fit for increase and crop,
    // which fills the canvas.
    const QStringList chains = buildVideoLayersFilter(video).split(u';');
    EXPECT_EQ(chains[1],
              "[0:v:0]trim=start=0.000000:duration=1.000000,setpts=PTS-STARTPTS+0.000000/TB,"
              "scale=720:720:force_original_aspect_ratio=increase,crop=720:720,setsar=1,format=rgba[mainclip0]");
    // Turned (to the turned picture's size) before it is fitted to the canvas.
    EXPECT_TRUE(chains[3].contains(
        "setpts=PTS-STARTPTS+1.000000/TB,hflip,vflip,rotate=1.57079633:ow=rotw(1.57079633):oh=roth(1.57079633):c=black@0,"
        "scale=720:720:force_original_aspect_ratio=increase,crop=720:720,setsar=1,format=rgba[mainclip1]"))
        << chains[3].toStdString();
}

TEST(ExportCompositionGraph, OverlayWidthFloor) {
    VideoLayersFilterInput video;
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 2;
    video.overlayClips = {videoClip(QStringLiteral("o"), 0, 1).copyWith({.scale = 0.05, .opacity = 0.5})};
    // 0.12 × 1280 = 153.6 → 154.
    EXPECT_TRUE(buildVideoLayersFilter(video).contains(
        "[0:v:0]trim=start=0.000000:duration=1.000000,setpts=PTS-STARTPTS+0.000000/TB,scale=154:-2,setsar=1,"
        "format=rgba,colorchannelmixer=aa=0.500000[layer0]"));
}

// Hand-drawn areas are fractions of the clip's own picture: they are
// pixelated on the clip's frames before the clip is fitted, flipped or
// turned, with blocks sized for the canvas.
TEST(ExportCompositionGraph, CensorAreasFollowTheClipPicture) {
    auto withArea = [](TimelineClip clip, FractionRect rect, int level) {
        return clip.copyWith({.censorAreas = QList<ManualCensorArea>{ManualCensorArea(rect)}, .censorPixelLevel = level});
    };
    struct Case {
        const char* name;
        bool overlay;
        // Decides between letterbox and fill here: the canvas stays 1280×720 even for square11.
        SocialFormat format;
        QSize picture;  // empty: not probed
        int level;
        const char* block;
    };
    // Canvas 1280×720; the canvas block is max(4, 3 × level) pixels.
    const Case cases[] = {
        // 320×180 letterboxed ×4: 24 px → 6 px of the clip's frame.
        {"main letterboxed", false, SocialFormat::source, {320, 180}, 8, "pixelize=w=6:h=6"},
        // 9:16 picture filled into 16:9: ×(1280/360) → 24 / 3.56 = 6.75 → 7.
        {"main filled", false, SocialFormat::square11, {360, 640}, 8, "pixelize=w=7:h=7"},
        // A layer 0.38 × 1280 = 486 px wide from 1920 px: 6 px → 24 px of its frame.
        {"layer", true, SocialFormat::source, {1920, 1080}, 2, "pixelize=w=24:h=24"},
        // Not probed: the canvas block.
        {"unknown picture", false, SocialFormat::source, {}, 3, "pixelize=w=9:h=9"},
    };
    for (const Case& c : cases) {
        const TimelineClip clip = withArea(videoClip(QStringLiteral("c"), 2, 3, 1), {0.25, 0.1, 0.75, 0.6}, c.level);
        VideoLayersFilterInput video;
        video.width = 1280;
        video.height = 720;
        video.durationSeconds = 6;
        video.socialFormat = c.format;
        (c.overlay ? video.overlayClips : video.mainClips) = {clip};
        if (!c.picture.isEmpty()) video.pictureSizes.insert(QStringLiteral("/media/c.mp4"), c.picture);
        const QString graph = buildVideoLayersFilter(video);
        const QString name = c.overlay ? QStringLiteral("layercensor0") : QStringLiteral("maincensor0");
        const QString label = c.overlay ? QStringLiteral("layer0") : QStringLiteral("mainclip0");
        // The area from 0.25 to 0.75 and 0.1 to 0.6 becomes a cut of 0.5 by 0.5 of the frame.
        // 2*trunc(x/2) keeps sizes and positions even, so a y of 27 would become 26, and max(2, …)
        // keeps a small area from reaching size zero. The overlay repeats the crop's position
        // formula so that the blocks land where they were cut.
        const QString expected =
            QStringLiteral("[0:v:0]trim=start=1.000000:duration=3.000000,setpts=PTS-STARTPTS+2.000000/TB,split=2[%1base][%1src0];"
                           "[%1src0]crop=w='max(2,2*trunc(iw*0.500000/2))':h='max(2,2*trunc(ih*0.500000/2))':"
                           "x='2*trunc(iw*0.250000/2)':y='2*trunc(ih*0.100000/2)',%2[%1pix0];"
                           "[%1base][%1pix0]overlay=x='2*trunc(main_w*0.250000/2)':y='2*trunc(main_h*0.100000/2)'[%1out0];"
                           "[%1out0]")
                .arg(name, QLatin1String(c.block));
        EXPECT_TRUE(graph.contains(expected)) << c.name << "\n" << graph.toStdString();
        // The censored frames then go through the clip's own placing.
        const int at = int(graph.indexOf(expected) + expected.size());
        // What follows up to the next semicolon is the rest of the same chain. It must end in the
        // label a clip without areas gets, since the overlay step asks for that name.
        const QString next = graph.mid(at, graph.indexOf(u';', at) - at);
        EXPECT_TRUE(next.endsWith(u'[' + label + u']')) << c.name << " " << next.toStdString();
        EXPECT_FALSE(graph.contains(QStringLiteral("censorbg"))) << "nothing is pixelated on the composed picture";
    }

    // Areas too thin to see are left out; a clip with none has no censor
    // chain at all; each usable area gets its own cut.
    const TimelineClip two = videoClip(QStringLiteral("c"), 0, 3).copyWith(
        {.censorAreas = QList<ManualCensorArea>{ManualCensorArea({0.1, 0.1, 0.1005, 0.5}), ManualCensorArea({0.3, 0.3, 0.4, 0.4}),
                                                ManualCensorArea({0.5, 0.5, 0.9, 0.9})}});
    // The first area is 0.1005 − 0.1 = 0.0005 wide and is dropped before numbering, so the other
    // two count as 0 and 1.
    EXPECT_EQ(usableCensorAreas(two).size(), 2);
    VideoLayersFilterInput video;
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 3;
    video.mainClips = {two, videoClip(QStringLiteral("d"), 3, 1)};
    const QString graph = buildVideoLayersFilter(video);
    // One copy of the frames is the base and one goes to each of the two areas. The second area is
    // laid on the result of the first, so both stay in the picture.
    EXPECT_TRUE(graph.contains(QStringLiteral("split=3[maincensor0base][maincensor0src0][maincensor0src1]")));
    EXPECT_TRUE(graph.contains(QStringLiteral("[maincensor0out0][maincensor0pix1]overlay=")));
    EXPECT_FALSE(graph.contains(QStringLiteral("maincensor1")));
}

TEST(ExportCompositionGraph, WatermarkImages) {
    VideoLayersFilterInput video;
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 5;
    video.mainClips = {videoClip(QStringLiteral("a"), 0, 5)};
    // Pairs a clip, which supplies the times, with its image's input number. The window from 1 to
    // 1 + 2 = 3 becomes the enable range; the project watermark has no range and is laid on last,
    // above the clip's.
    video.clipWatermarkInputs = {{videoClip(QStringLiteral("a"), 1, 2), 1}};
    video.projectWatermarkInput = 2;
    const QString graph = buildVideoLayersFilter(video);
    EXPECT_TRUE(graph.endsWith(
        "[1:v:0]format=rgba[clipwm0];[mainbase1][clipwm0]overlay=0:0:eof_action=pass:repeatlast=1:enable='between(t,1.000000,3.000000)'[clipwmout0];"
        "[2:v:0]format=rgba[projectwm];[clipwmout0][projectwm]overlay=0:0:eof_action=pass:repeatlast=1[withwm];"
        "[withwm]fps=30:round=near,format=yuv420p[vout]"))
        << graph.toStdString();
}

TEST(ExportCompositionGraph, SoundSourcesAndMixing) {
    const TimelineClip main = videoClip(QStringLiteral("m"), 0.5, 4);
    ProjectAudioFilterInput audio;
    audio.mainClips = {main};
    audio.durationSeconds = 6;
    // With no usable sound the graph must still supply [aout] at full length, so a silent source
    // takes its place.
    audio.hasAudio = {false};
    EXPECT_EQ(buildProjectAudioFilter(audio), "anullsrc=r=44100:cl=stereo:d=6.000000[aout]");

    audio.hasAudio = {true};
    audio.videoVolume = 0;  // detached sound
    EXPECT_EQ(buildProjectAudioFilter(audio), "anullsrc=r=44100:cl=stereo:d=6.000000[aout]");

    audio.videoVolume = 0.5;
    // videoVolume times the clip's volume is 0.5 × 0.8 = 0.4. The fade comes before adelay, so it
    // starts at 0 in the clip's own time and the 0.5 s start doesn't shift it. A single sound
    // needs no amix or limiter and goes straight to the final trim.
    audio.mainClips = {main.copyWith({.volume = 0.8, .fadeInSeconds = 1, .audioEffects = QStringList{"fadeIn"}})};
    EXPECT_EQ(buildProjectAudioFilter(audio),
              "[0:a:0]atrim=start=0.000000:duration=4.000000,asetpts=PTS-STARTPTS,aresample=44100,"
              "aformat=sample_fmts=fltp:channel_layouts=stereo,volume=0.400000,afade=t=in:st=0.000:d=1.000,"
              "adelay=500|500,apad=whole_dur=6.000000[mainaud0];"
              "[mainaud0]atrim=duration=6.000000,asetpts=PTS-STARTPTS[aout]");

    // A muted clip and a silent file are skipped; inputs keep their numbers.
    const TimelineClip song = TimelineClip({.id = "s", .type = TimelineClipType::music, .sourceFile = "/a.m4a",
                                            .startSeconds = 1, .durationSeconds = 2});
    audio.mainClips = {main.copyWith({.muted = true})};
    audio.overlayClips = {videoClip(QStringLiteral("o"), 0, 1)};
    audio.addedAudioClips = {song, song};
    audio.firstAddedAudioInput = 2;
    // False at index 1 drops the overlay, while the main clip drops out by its mute although its
    // file has sound. The song listed twice keeps two inputs, 2 and 3.
    audio.hasAudio = {true, false, true, true};
    const QString graph = buildProjectAudioFilter(audio);
    EXPECT_FALSE(graph.contains("mainaud0"));
    EXPECT_FALSE(graph.contains("overaud0"));
    EXPECT_TRUE(graph.contains("[2:a:0]atrim=start=0.000000:duration=2.000000"));
    EXPECT_TRUE(graph.contains("[3:a:0]"));
    EXPECT_TRUE(graph.endsWith("[addedaud0][addedaud1]amix=inputs=2:duration=longest:dropout_transition=0:normalize=0,"
                               "alimiter=limit=0.98,atrim=duration=6.000000,asetpts=PTS-STARTPTS[aout]"));
}

}  // namespace
}  // namespace vorela

namespace vorela {
namespace {

// The graph handed to FFmpeg: the same chains, with YUV where nothing
// needs alpha and one resampling, to the encoder's 48 kHz.
TEST(ExportFastGraph, YuvWhereNothingNeedsAlpha) {
    VideoLayersFilterInput video;
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 7;
    // m1 starts at 3 s while m0 runs to 4 s. During that second m0 must show through m1's bars, so
    // m1 keeps its alpha; m0 lies on the plain background and needs none.
    video.mainClips = {videoClip(QStringLiteral("m0"), 0, 4), videoClip(QStringLiteral("m1"), 3, 4)};
    // The three layers differ in their need for alpha: none, a 0.5 opacity, and the empty corners
    // left by a turn.
    video.overlayClips = {videoClip(QStringLiteral("o0"), 1, 2).copyWith({.scale = 0.38}),
                          videoClip(QStringLiteral("o1"), 1, 2).copyWith({.scale = 0.38, .opacity = 0.5}),
                          videoClip(QStringLiteral("o2"), 1, 2).copyWith({.scale = 0.38, .rotation = 0.3})};
    const QStringList chains = buildVideoLayersFilter(video, ExportGraphForm::fast()).split(u';');
    EXPECT_EQ(chains[0], "color=c=black:s=1280x720:r=30:d=7.000000,format=yuv420p[timelinebase0]");
    // Alone on the canvas: opaque letterbox bars, YUV, its colour softened
    // as the designed trip through RGBA softens it.
    const QString softened = ",convolution=1m='0 5 0 0 54 0 0 5 0':1rdiv=1/64:2m='0 5 0 0 54 0 0 5 0':2rdiv=1/64";
    // The matrices apply to planes 1 and 2, the colour planes of yuv420p, and leave brightness
    // alone. Weights of 5, 54 and 5 blend a sample with those above and below and add up to 64, so
    // the 1/64 factor keeps flat colour as it is: 100 with 164 above and 100 below gives (820 +
    // 5400 + 500) / 64 = 105.
    EXPECT_TRUE(chains[1].endsWith(
        "pad=1280:720:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1,format=yuv420p" + softened + "[mainclip0]"));
    // Starting while the first is still on: see-through bars, as designed.
    EXPECT_TRUE(chains[3].endsWith(
        "pad=1280:720:(ow-iw)/2:(oh-ih)/2:color=black@0,setsar=1,format=rgba[mainclip1]"));
    EXPECT_TRUE(chains[5].endsWith("scale=486:-2,setsar=1,format=yuv420p" + softened + "[layer0]"));
    EXPECT_TRUE(chains[7].endsWith("scale=486:-2,setsar=1,format=rgba,colorchannelmixer=aa=0.500000[layer1]"));
    EXPECT_TRUE(chains[9].endsWith(":c=black@0,format=rgba,colorchannelmixer=aa=1.000000[layer2]"));
    EXPECT_EQ(chains.last(), "[overlaybase3]fps=30:round=near,format=yuv420p[vout]");

    // The forms differ only there.
    QString asDesigned = buildVideoLayersFilter(video, ExportGraphForm::fast());
    // The softening has to go first: while it stands between format=yuv420p and [layer0], the
    // layer pattern doesn't match. The patterns carry a label or bar colour, so the final
    // format=yuv420p[vout], the same in both forms, is left alone.
    asDesigned.remove(softened)
        .replace("format=yuv420p[timelinebase0]", "format=rgba[timelinebase0]")
        .replace("color=black,setsar=1,format=yuv420p", "color=black@0,setsar=1,format=rgba")
        .replace("setsar=1,format=yuv420p[layer0]", "setsar=1,format=rgba,colorchannelmixer=aa=1.000000[layer0]");
    EXPECT_EQ(asDesigned, buildVideoLayersFilter(video));

    // Pictures enlarged on the canvas go through RGBA as designed; those
    // kept at size or made smaller stay in YUV.
    video.pictureSizes = {{"/media/m0.mp4", QSize(640, 360)}, {"/media/o0.mp4", QSize(320, 180)}};
    // m0 grows from 640 to 1280 wide and o0 from 320 to 486, so both take the RGBA path.
    QStringList sized = buildVideoLayersFilter(video, ExportGraphForm::fast()).split(u';');
    EXPECT_TRUE(sized[1].endsWith("color=black@0,setsar=1,format=rgba[mainclip0]"));
    EXPECT_TRUE(sized[5].endsWith("scale=486:-2,setsar=1,format=rgba,colorchannelmixer=aa=1.000000[layer0]"));
    // Now both shrink, 1920 to 1280 and 1280 to 486. A picture without an entry, as in the first
    // part, is treated the same way.
    video.pictureSizes = {{"/media/m0.mp4", QSize(1920, 1080)}, {"/media/o0.mp4", QSize(1280, 720)}};
    sized = buildVideoLayersFilter(video, ExportGraphForm::fast()).split(u';');
    EXPECT_TRUE(sized[1].endsWith("format=yuv420p" + softened + "[mainclip0]"));
    EXPECT_TRUE(sized[5].endsWith("format=yuv420p" + softened + "[layer0]"));

    ProjectAudioFilterInput audio;
    audio.mainClips = {videoClip(QStringLiteral("m0"), 0, 4)};
    audio.durationSeconds = 7;
    audio.hasAudio = {true};
    EXPECT_TRUE(buildProjectAudioFilter(audio, ExportGraphForm::fast()).contains(",aresample=48000,"));
    audio.hasAudio = {false};
    EXPECT_EQ(buildProjectAudioFilter(audio, ExportGraphForm::fast()), "anullsrc=r=48000:cl=stereo:d=7.000000[aout]");
}

// A seeking input opens the file at the clip's window: the graph then
// trims from 0.
TEST(ExportFastGraph, SeekingInputs) {
    const TimelineClip trimmed = videoClip(QStringLiteral("m1"), 4, 3, 6.5);
    // -ss appears when the clip is trimmed at its start; m0 isn't and gets just the length limit.
    EXPECT_EQ(clipWindowInputOptions(trimmed), (QStringList{"-ss", "6.500000", "-t", "3.000000"}));
    EXPECT_EQ(clipWindowInputOptions(videoClip(QStringLiteral("m0"), 0, 4)), (QStringList{"-t", "4.000000"}));
    VideoLayersFilterInput video;
    video.width = 1280;
    video.height = 720;
    video.durationSeconds = 7;
    // seekedClip resets the trim but keeps the timeline start of 4 s. With 6.5 left in, trim would
    // skip past the 3 s the input delivers and no frame would remain.
    video.mainClips = {seekedClip(trimmed)};
    EXPECT_TRUE(buildVideoLayersFilter(video, ExportGraphForm::fast())
                    .contains("[0:v:0]trim=start=0.000000:duration=3.000000,setpts=PTS-STARTPTS+4.000000/TB,"));
}

}  // namespace
}  // namespace vorela
