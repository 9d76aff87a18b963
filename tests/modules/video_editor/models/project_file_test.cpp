/*
 * Tests the project file from both ends: writing a project as JSON text, and reading it back into
 * a ProjectFileResult that holds either content or an error message. everyFieldSet supplies a
 * project for round trips and, once turned into JSON, a valid base that is damaged one field at a
 * time. Reading also repairs what can be repaired, such as clip times and selections, while wrong
 * types and impossible times are refused by field name. The example project on disk serves the
 * random damage, the documentation check and the command line test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <random>
#include <sys/stat.h>

#include "modules/video_editor/models/project_file.h"
#include "timeline_test_support.h"

namespace vorela {
namespace {

using Json = nlohmann::ordered_json;
using namespace vorela::test;

// An unreadable file gives an empty array, just as an empty file does, so callers that rely on the
// content check for that.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Built from the source folder given at compile time, so the tests do not depend on the working
// directory.
const QString kExamplePath = QStringLiteral(VORELA_SOURCE_DIR "/tests/modules/video_editor/models/data/example_project.json");

// A project in which every saved field differs from its default.
ProjectFileContent everyFieldSet() {
    ProjectFileContent c;
    EditorProject& p = c.project;
    p.video.sourceVideo = QStringLiteral("C:\\Videos\\año nuevo.mp4");
    p.video.processedVideo = QStringLiteral("C:\\Temp\\glimora_clip_1.mp4");
    p.video.durationSeconds = 61.25;
    // Non-ASCII text, backslashes and a line break exercise the escaping. The width
    // 0.30000000000000004 needs 17 digits, so it only survives when numbers are written at full
    // precision.
    const TimelineClip full = TimelineClip({
        .id = "full",
        .type = TimelineClipType::video,
        .name = "Toma «1»",
        .sourceFile = "C:\\Videos\\toma.mp4",
        .startSeconds = 1.25,
        .durationSeconds = 3.1,
        .sourceDurationSeconds = 60.5,
        .trimStartSeconds = 10.3,
        .trimEndSeconds = 20.7,
        .volume = 0.33,
        .muted = true,
        .enabled = false,
        .locked = true,
        .fadeInSeconds = 0.4,
        .fadeOutSeconds = 0.7,
        .groupId = "group-9",
        .positionX = 0.1,
        .positionY = 0.2,
        .scale = 0.5,
        .rotation = -1.2,
        .flipHorizontal = true,
        .flipVertical = true,
        .opacity = 0.6,
        .audioEffects = {"echo", "robot"},
        .audioEchoStrength = 0.8,
        .censorAreas = {ManualCensorArea(FractionRect{0.1, 0.2, 0.30000000000000004, 0.4})},
        .autoFaceCensorEnabled = true,
        .censorPixelLevel = 17,
        .censorDetectEvery = 5,
        .censorBoxScale = 1.9,
        .watermarks = {VideoWatermarkElement({.text = "línea\nsegunda", .x = 0.3, .y = 0.6, .sizeRatio = 0.1,
                                              .rotation = 0.2, .opacity = 0.5, .outlineOnly = false,
                                              .repeated = true, .spacing = 0.9})},
    });
    // A clip without a source file must stay without one after reading, not come back with an
    // empty path.
    const TimelineClip noFile = TimelineClip({.id = "nofile", .type = TimelineClipType::video, .durationSeconds = 2});
    p.timeline.trimRange = {1.5, 9.75};
    // Reading returns normalised clips, so the originals are normalised too; otherwise the
    // comparison after a round trip could differ through no fault of the file.
    p.timeline.tracks = {videoTrack("video-main", "VIDEO", {full.normalized(), noFile.normalized()}),
                         TimelineTrack("audio-x", TimelineTrackType::audio, "AUDIO 1",
                                       {musicClip("m", 3, 4), clipOf("o", TimelineClipType::originalAudio, 0, 1)},
                                       true)};
    // The selection names clips that exist on this track, because reading drops ids it cannot find
    // and the round trip would then lose them.
    p.timeline.selectedTrackId = "video-main";
    p.timeline.selectedClipId = "nofile";
    p.timeline.selectedClipIds = {"full", "nofile"};
    p.timeline.editedTrackIds = {"audio-x", "video-main"};
    p.timeline.syncedVideoPath = "C:\\Videos\\año nuevo.mp4";
    p.timeline.syncedMusicPath = "C:\\Music\\tema.mp3";
    EditorAudioState& a = p.audio;
    a.musicFile = "C:\\Music\\tema.mp3";
    a.videoVolume = 0.4;
    a.musicVolume = 0.55;
    a.musicTrimRange = {3, 33};
    a.musicOffsetSeconds = 2.5;
    a.musicDurationSeconds = 201.5;
    a.loopMusic = false;
    p.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0), VideoWatermarkElement::newElement(1)};
    p.censor.autoFaceCensorEnabled = true;
    p.censor.censorPixelLevel = 9;
    p.censor.censorDetectEvery = 6;
    p.censor.censorBoxScale = 1.1;
    p.censor.manualCensorAreas = {ManualCensorArea(FractionRect{0.5, 0.5, 0.75, 0.8})};
    p.social.committedSocialFormat = SocialFormat::portrait45;
    return c;
}

// Compares the timeline member by member, so a failure points at the part that differs. The
// clipboard is not compared. When a saved field is added to the timeline, it needs a line here to
// be covered by the round trip.
void expectSameProject(const ProjectFileContent& a, const ProjectFileContent& b) {
    EXPECT_EQ(a.project.video, b.project.video);
    const EditorTimelineState& x = a.project.timeline;
    const EditorTimelineState& y = b.project.timeline;
    EXPECT_EQ(x.trimRange, y.trimRange);
    EXPECT_EQ(x.tracks, y.tracks);
    EXPECT_EQ(x.selectedTrackId, y.selectedTrackId);
    EXPECT_EQ(x.selectedClipId, y.selectedClipId);
    EXPECT_EQ(x.selectedClipIds, y.selectedClipIds);
    EXPECT_EQ(x.editedTrackIds, y.editedTrackIds);
    EXPECT_EQ(x.syncedVideoPath, y.syncedVideoPath);
    EXPECT_EQ(x.syncedMusicPath, y.syncedMusicPath);
    EXPECT_EQ(a.project.audio, b.project.audio);
    EXPECT_EQ(a.project.watermark, b.project.watermark);
    EXPECT_EQ(a.project.censor, b.project.censor);
    EXPECT_EQ(a.project.social, b.project.social);
}

TEST(ProjectFile, RoundTripsEveryField) {
    QTemporaryDir dir;
    const QString path = dir.filePath("proyecto.vorela.json");
    const ProjectFileContent original = everyFieldSet();
    // Success is an empty error string; there is no separate flag.
    ASSERT_EQ(writeProjectFile(path, original.project), QString());
    const ProjectFileResult read = readProjectFile(path);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    expectSameProject(*read.content, original);
    // Reading and writing again gives the very same bytes.
    EXPECT_EQ(projectFileText(read.content->project), readAll(path));
}

TEST(ProjectFile, MissingFieldsTakeTheirDefaults) {
    // The format mark is the one field this minimal file needs; even the version may be left out.
    const ProjectFileResult read = parseProjectFileText(R"({"format": "vorela-project"})");
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    ProjectFileContent fresh;
    expectSameProject(*read.content, fresh);

    // The defaults reach into nested objects: an empty censor area and an empty watermark must
    // equal default-constructed ones, and the clip takes its name from the last part of the
    // Windows path.
    const ProjectFileResult clip = parseProjectFileText(R"({"format": "vorela-project", "timeline": {"tracks": [
        {"id": "t", "type": "video", "clips": [{"id": "c", "type": "video", "sourceFile": "C:\\v\\x.mp4",
         "censorAreas": [{}], "watermarks": [{}]}]}]}})");
    ASSERT_TRUE(clip.ok()) << qPrintable(clip.error);
    const TimelineClip c = clip.content->project.timeline.tracks.first().clips().first();
    EXPECT_EQ(c.name(), "x.mp4");
    EXPECT_EQ(c.scale(), 0.38);
    EXPECT_EQ(c.censorPixelLevel(), 8);
    EXPECT_EQ(c.watermarks().first(), VideoWatermarkElement());
    EXPECT_EQ(c.censorAreas().first(), ManualCensorArea());
}

TEST(ProjectFile, RefusesMalformedFieldsNamingThem) {
    struct Case {
        const char* pointer;  // where the bad value goes
        Json value;
        const char* field;  // the name the message must carry
    };
    // Each case puts one bad value into an otherwise valid file. Beyond wrong types they cover ids
    // used twice, a music clip on a video track, and null, which is refused although a missing
    // field takes its default. The start of 86399 s is below a day's 86400, but the clip lasts
    // several seconds and would end beyond it.
    const std::vector<Case> cases = {
        {"/version", 2, "«version»"},
        {"/version", "1", "«version»"},
        {"/format", "otra-cosa", "«format»"},
        {"/sourceVideo", 5, "«sourceVideo»"},
        {"/processedVideo", true, "«processedVideo»"},
        {"/videoDurationSeconds", "10", "«videoDurationSeconds»"},
        {"/timeline", Json::array(), "«timeline»"},
        {"/timeline/trimRange", Json::array({1}), "«timeline.trimRange»"},
        {"/timeline/tracks", Json::object(), "«timeline.tracks»"},
        {"/timeline/tracks/0/type", "subtitle", "«timeline.tracks[0].type»"},
        {"/timeline/tracks/0/muted", "sí", "«timeline.tracks[0].muted»"},
        {"/timeline/tracks/0/clips/0/volume", "alto", "«timeline.tracks[0].clips[0].volume»"},
        {"/timeline/tracks/0/clips/0/type", "picture", "«timeline.tracks[0].clips[0].type»"},
        {"/timeline/tracks/0/clips/0/type", "music", "«timeline.tracks[0].clips[0].type»"},
        {"/timeline/tracks/0/clips/1/id", "full", "«timeline.tracks[0].clips[1].id»"},
        {"/timeline/tracks/0/clips/0/censorPixelLevel", 2.5, "«timeline.tracks[0].clips[0].censorPixelLevel»"},
        {"/timeline/tracks/0/clips/0/censorAreas/0/rect", Json::array({0, 0, 1}),
         "«timeline.tracks[0].clips[0].censorAreas[0].rect»"},
        {"/timeline/tracks/0/clips/0/watermarks/0/x", nullptr, "«timeline.tracks[0].clips[0].watermarks[0].x»"},
        {"/timeline/tracks/0/clips/0/audioEffects/1", 3, "«timeline.tracks[0].clips[0].audioEffects[1]»"},
        {"/timeline/tracks/1/id", "video-main", "«timeline.tracks[1].id»"},
        {"/timeline/selectedClipIds/0", 1, "«timeline.selectedClipIds[0]»"},
        {"/audio/loopMusic", 1, "«audio.loopMusic»"},
        {"/audio/musicTrimRange", "0-30", "«audio.musicTrimRange»"},
        {"/watermark/videoWatermarks/0/text", false, "«watermark.videoWatermarks[0].text»"},
        {"/censor/censorDetectEvery", "3", "«censor.censorDetectEvery»"},
        {"/censor/manualCensorAreas", Json::object(), "«censor.manualCensorAreas»"},
        {"/social/committedSocialFormat", "vertical", "«social.committedSocialFormat»"},
        // Times beyond a day (a clip at 1e6 s would start a days-long export;
        // 1e300 s overflowed when turned into milliseconds).
        {"/timeline/tracks/0/clips/0/startSeconds", 1e6, "«timeline.tracks[0].clips[0].startSeconds»"},
        {"/timeline/tracks/0/clips/0/startSeconds", 86399, "«timeline.tracks[0].clips[0].startSeconds»"},
        {"/timeline/tracks/0/clips/0/durationSeconds", 1e300, "«timeline.tracks[0].clips[0].durationSeconds»"},
        {"/timeline/tracks/0/clips/0/trimStartSeconds", -1e300, "«timeline.tracks[0].clips[0].trimStartSeconds»"},
        {"/timeline/tracks/0/clips/0/sourceDurationSeconds", 1e7, "«timeline.tracks[0].clips[0].sourceDurationSeconds»"},
        {"/timeline/tracks/1/clips/0/startSeconds", 1e5, "«timeline.tracks[1].clips[0].startSeconds»"},
        {"/timeline/trimRange/1", 1e300, "«timeline.trimRange[1]»"},
        {"/audio/musicOffsetSeconds", 1e300, "«audio.musicOffsetSeconds»"},
        {"/audio/musicTrimRange/0", -1e5, "«audio.musicTrimRange[0]»"},
    };
    const ProjectFileContent base = everyFieldSet();
    const Json good = projectToJson(base.project);
    // The undamaged base must be accepted, or every case below would pass for the wrong reason.
    ASSERT_TRUE(projectFromJson(good).ok());
    for (const Case& c : cases) {
        Json bad = good;
        // Writing through a JSON pointer creates a key that is not there yet. A misspelt pointer
        // would therefore add an unknown field instead of damaging a known one.
        bad[Json::json_pointer(c.pointer)] = c.value;
        const ProjectFileResult read = projectFromJson(bad);
        EXPECT_FALSE(read.ok()) << c.pointer;
        // The message must carry the full path with indexes, so the user can find the entry in a
        // long file.
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.field))) << c.pointer << ": " << qPrintable(read.error);
    }
    // The format mark and a clip's id have no default, so leaving them out is refused like a bad
    // value.
    Json noFormat = good;
    noFormat.erase("format");
    EXPECT_TRUE(projectFromJson(noFormat).error.contains("«format»"));
    Json noClipId = good;
    noClipId["timeline"]["tracks"][0]["clips"][0].erase("id");
    EXPECT_TRUE(projectFromJson(noClipId).error.contains("«timeline.tracks[0].clips[0].id»"));
}

// Works on text rather than on a Json value, since a parsed object holds just one value for a key
// and the repetition would no longer be visible.
TEST(ProjectFile, RefusesAKeyGivenTwice) {
    // A second "tracks" would silently replace the first.
    const QList<std::pair<QByteArray, QString>> cases = {
        {R"({"format": "vorela-project", "timeline": {"tracks": [{"id": "t", "type": "video"}], "tracks": []}})",
         QStringLiteral("«tracks»")},
        {R"({"format": "vorela-project", "format": "vorela-project"})", QStringLiteral("«format»")},
        {R"({"format": "vorela-project", "audio": {"videoVolume": 1, "musicVolume": 1, "videoVolume": 0}})",
         QStringLiteral("«videoVolume»")},
    };
    for (const auto& [text, key] : cases) {
        const ProjectFileResult read = parseProjectFileText(text);
        EXPECT_FALSE(read.ok()) << text.toStdString();
        EXPECT_TRUE(read.error.contains(key)) << qPrintable(read.error);
    }
    // The same key in different objects is fine.
    EXPECT_TRUE(parseProjectFileText(R"({"format": "vorela-project", "timeline": {"tracks": [
        {"id": "a", "type": "video"}, {"id": "b", "type": "audio"}]}})").ok());
}

// Covers paths that exist but are no usable project: too large, a pipe, a folder, an endless
// device, and one that does not exist at all.
TEST(ProjectFile, ReadsOnlyRegularFilesOfSensibleSize) {
    QTemporaryDir dir;
    const QString big = dir.filePath("grande.json");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "vorela-project", "sourceVideo": ")");
    // The filler alone has the maximum size, so the text around it pushes the file just over. The
    // JSON is well formed, which leaves the size as the reason to refuse it.
    file.write(QByteArray(kProjectFileMaxBytes, 'a'));
    file.write(R"("})");
    file.close();
    const QString fifo = dir.filePath("tuberia.json");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // kind of file has to be checked without a blocking open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {big, fifo, dir.path(), QStringLiteral("/dev/zero"), dir.filePath("no-existe.json")}) {
        const ProjectFileResult read = readProjectFile(path);  // must neither block nor read without end
        EXPECT_FALSE(read.ok()) << qPrintable(path);
        EXPECT_TRUE(read.error.contains(path)) << qPrintable(read.error);
    }
}

// Watermark numbers far outside 0..1 are held at its ends when reading, and
// a text is kept only as far as it is ever drawn.
TEST(ProjectFile, HoldsWatermarksWithinDrawableBounds) {
    // The rotation is ten times pi, five full turns, and so equals no rotation. The second mark
    // has ordinary numbers but two million letters, to show that only its text is shortened.
    const QByteArray text = R"({"format": "vorela-project", "watermark": {"videoWatermarks": [
        {"text": "A", "x": -1e300, "y": 1e300, "sizeRatio": 1e9, "opacity": -5, "spacing": 1e300,
         "rotation": 31.41592653589793, "repeated": true},
        {"text": ")" + QByteArray(2'000'000, 'W') + R"(", "x": 0.25, "y": 0.75, "spacing": 0.5}]}})";
    const ProjectFileResult read = parseProjectFileText(text);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    const QList<VideoWatermarkElement>& marks = read.content->project.watermark.videoWatermarks;
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].x(), 0.0);
    EXPECT_EQ(marks[0].y(), 1.0);
    EXPECT_EQ(marks[0].sizeRatio(), 1.0);
    EXPECT_EQ(marks[0].opacity(), 0.0);
    EXPECT_EQ(marks[0].spacing(), 1.0);
    // Taking whole turns off a floating-point angle leaves a tiny remainder, hence the tolerance;
    // the clamped values are exact.
    EXPECT_NEAR(marks[0].rotation(), 0.0, 1e-9);
    EXPECT_EQ(marks[1].text().size(), 500);
    // Values already inside the range must come through unchanged.
    EXPECT_EQ(marks[1].x(), 0.25);
    EXPECT_EQ(marks[1].y(), 0.75);
    EXPECT_EQ(marks[1].spacing(), 0.5);
}

// Odd but readable numbers are corrected instead of refused, unlike the wrong types and overlong
// times in the refusal test.
TEST(ProjectFile, NormalisesClipsAndDropsAnImpossibleSelection) {
    const ProjectFileResult read = parseProjectFileText(R"({"format": "vorela-project", "timeline": {
        "tracks": [{"id": "t", "type": "video", "clips": [
            {"id": "c", "type": "video", "startSeconds": -4, "durationSeconds": 9, "trimStartSeconds": 2,
             "trimEndSeconds": 5, "fadeOutSeconds": 8, "censorPixelLevel": 900, "scale": 0}]}],
        "selectedTrackId": "t", "selectedClipId": "ghost", "selectedClipIds": ["ghost", "c"]}})");
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    const EditorTimelineState& t = read.content->project.timeline;
    const TimelineClip c = t.tracks.first().clips().first();
    EXPECT_TRUE(c.isNormalized());
    EXPECT_EQ(c.startSeconds(), 0.0);
    // The trim range decides over the stored length: 5 - 2 = 3 s, not 9. The fade-out of 8 s is
    // then cut to those 3 s, so it depends on the length being settled first.
    EXPECT_EQ(c.durationSeconds(), 3.0);
    EXPECT_EQ(c.fadeOutSeconds(), 3.0);
    EXPECT_EQ(c.censorPixelLevel(), 30);
    // The unknown id is dropped from the set, and the single selection moves from it to the clip
    // that remains.
    EXPECT_EQ(t.selectedClipIds, IdSet{"c"});
    EXPECT_EQ(t.selectedClipId, "c");
}

TEST(ProjectFile, NeverCrashesOnBrokenInput) {
    // A hundred thousand nested arrays would exhaust the stack of a reader that calls itself for
    // each level without a limit.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    // The two large versions lie at the edges of number handling: 1e999 is beyond a double, and
    // 18446744073709551615 is the largest unsigned 64-bit value, too large for a signed one.
    const QList<QByteArray> inputs = {"",      "null", "[]", "{", "\xff\xfe\x00", "{\"format\": \"vorela-project\", \"version\": 1e999}",
                                      "{\"format\": \"vorela-project\", \"version\": 18446744073709551615}",
                                      deep,    "{\"format\": \"vorela-project\", \"timeline\": " + deep + "}"};
    for (const QByteArray& input : inputs) {
        const ProjectFileResult read = parseProjectFileText(input);
        EXPECT_FALSE(read.ok()) << input.left(40).toStdString();
        EXPECT_FALSE(read.error.isEmpty());
    }
    // Random damage to a valid file: either refused with a message or read
    // into a sound project.
    const QByteArray valid = readAll(kExamplePath);
    // An empty array would leave no position to pick and make the range for the random index
    // invalid.
    ASSERT_FALSE(valid.isEmpty());
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(4242);
    for (int i = 0; i < 3000; ++i) {
        QByteArray damaged = valid;
        const int edits = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int e = 0; e < edits; ++e) {
            const int at = std::uniform_int_distribution<int>(0, int(damaged.size()) - 1)(rng);
            // Printable ASCII only, which keeps many damaged files readable as JSON and so reaches
            // the checks behind the parser.
            damaged[at] = char(std::uniform_int_distribution<int>(32, 126)(rng));
        }
        const ProjectFileResult read = parseProjectFileText(damaged);
        // Both outcomes are allowed, since a changed letter in a name does no harm. A refusal has
        // to explain itself, and an accepted project has to hold normalised clips.
        if (!read.ok()) {
            EXPECT_FALSE(read.error.isEmpty());
            continue;
        }
        for (const TimelineTrack& track : read.content->project.timeline.tracks) {
            for (const TimelineClip& clip : track.clips()) ASSERT_TRUE(clip.isNormalized());
        }
    }
}

TEST(ProjectFile, ReadsTheDocumentedExample) {
    // The example in the format description is the fixture, byte for byte
    // as JSON.
    const QString doc = QString::fromUtf8(readAll(QStringLiteral(VORELA_SOURCE_DIR "/docs/project-format.md")));
    // The lazy match ends at the first closing fence, and the option lets the dot cross line
    // breaks, so this takes the first json block of the document. A json block added before the
    // example would be compared instead.
    const QRegularExpressionMatch block =
        QRegularExpression(QStringLiteral("```json\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption).match(doc);
    ASSERT_TRUE(block.hasMatch());
    // Comparing parsed values leaves differences in spacing and line breaks out of account.
    EXPECT_EQ(Json::parse(block.captured(1).toStdString()), Json::parse(readAll(kExamplePath).toStdString()));

    const ProjectFileResult read = readProjectFile(kExamplePath);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    const EditorProject& p = read.content->project;
    EXPECT_EQ(read.content->project.video.sourceVideo, "C:\\Users\\ana\\Videos\\directo.mp4");
    // Files written before the length of the video was saved: the main
    // clip's source length stands for it, so the canonical track stays whole.
    EXPECT_EQ(p.video.durationSeconds, 40.0);
    EXPECT_FALSE(p.video.processedVideo.has_value());
    ASSERT_EQ(p.timeline.tracks.size(), 4);
    EXPECT_EQ(p.timeline.tracks.at(1).clips().first().name(), "reaccion.mp4");
    EXPECT_EQ(p.timeline.selectedClip()->id(), "video-main-clip");
    EXPECT_EQ(p.timeline.tracks.first().clips().first().watermarks().first().text(), "@ana_en_vivo");
    EXPECT_EQ(p.social.committedSocialFormat, SocialFormat::vertical916);
    EXPECT_EQ(p.censor.censorPixelLevel, 12);
    EXPECT_FALSE(p.audio.loopMusic);
    EXPECT_EQ(p.audio.musicVolume, 0.85);
}

// Covers two failures: a target folder that does not exist, which must not be created on the way,
// and a folder that refuses changes while a good file is already in it.
TEST(ProjectFile, WriteFailureIsReportedAndLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const ProjectFileContent c = everyFieldSet();
    const QString missingFolder = dir.filePath("no/existe/p.json");
    EXPECT_FALSE(writeProjectFile(missingFolder, c.project).isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));

    const ProjectFileResult missing = readProjectFile(dir.filePath("nada.json"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains("nada.json"));

    const QString path = dir.filePath("p.json");
    ASSERT_TRUE(writeProjectFile(path, c.project).isEmpty());
    // Without write permission on the folder no file can be created or replaced there, although
    // the project file itself keeps its own permissions.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString error = writeProjectFile(path, EditorProject());
    // Restored before any check can leave the test, so that the temporary folder can be removed at
    // the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An administrator account may write regardless of these permissions; the failure then never
    // happens and there is nothing to check.
    if (error.isEmpty()) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_TRUE(readProjectFile(path).ok());
    // The failed attempt was to write an empty project, so the old bytes show that the file was
    // neither replaced nor cut short.
    EXPECT_EQ(readAll(path), projectFileText(c.project));
}

TEST(ProjectFile, CommandPrintsTheNormalisedProjectOrTheRefusal) {
    const QString tool = QStringLiteral(VORELA_BINARY_DIR "/tools/vorela-tool");
    // The tool is a separate build target, so its absence skips the test instead of failing it.
    if (!QFile::exists(tool)) GTEST_SKIP() << "vorela-tool is not built";
    QProcess ok;
    ok.start(tool, {QStringLiteral("project"), kExamplePath});
    ASSERT_TRUE(ok.waitForFinished(30000));
    EXPECT_EQ(ok.exitCode(), 0);
    const ProjectFileResult read = readProjectFile(kExamplePath);
    // Output is compared byte for byte with the text the library produces, so the tool must not
    // print anything else to standard output.
    EXPECT_EQ(ok.readAllStandardOutput(), projectFileText(read.content->project));

    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.json");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "vorela-project", "audio": {"videoVolume": "fuerte"}})");
    // Closing writes out the buffered text before the other process opens the file.
    file.close();
    QProcess refused;
    refused.start(tool, {QStringLiteral("project"), bad});
    ASSERT_TRUE(refused.waitForFinished(30000));
    // A refusal shows in the exit code and goes to standard error, with the same field name that
    // the library's message carries.
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError()).contains("«audio.videoVolume»"));
}

}  // namespace
}  // namespace vorela
