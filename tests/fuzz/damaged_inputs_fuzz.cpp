// Feeds thousands of seeded, randomly damaged project files and pictures
// through the readers (the project reader, the pictures' metadata reader),
// what the export builds from a project, and the command-line tool
// in-process. A crash, a hang (ctest's time limit) or a
// sanitizer report fails it; so does a project that reads but does not
// come back the same after writing and reading again.
//
//   vorela_fuzz [iterations] [seed]     (defaults 3000 and 20240517)

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "commands.h"
#include "media/photo_metadata.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/services/video_watermark_painter.h"

using namespace vorela;

namespace {

int failures = 0;

void fail(const char* what, int iteration) {
    std::fprintf(stderr, "vorela_fuzz: %s (iteration %d)\n", what, iteration);
    ++failures;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project that uses every part of the format, written by the writer.
QByteArray richProject() {
    EditorProject p;
    const VideoWatermarkElement tiled(VideoWatermarkElementFields{.text = "@vorela\nsegunda", .repeated = true});
    const TimelineClip main = TimelineClip({.id = "m", .type = TimelineClipType::video, .name = "m",
                                            .sourceFile = "/nonexistent/m.mp4", .durationSeconds = 4,
                                            .sourceDurationSeconds = 10, .trimStartSeconds = 1, .rotation = 1.5,
                                            .flipHorizontal = true, .audioEffects = {"echo", "robot", "fadeIn"},
                                            .censorAreas = {ManualCensorArea(FractionRect{0.1, 0.1, 0.5, 0.5})},
                                            .watermarks = {tiled}})
                                  .normalized();
    const TimelineClip layer = TimelineClip({.id = "o", .type = TimelineClipType::video, .sourceFile = "/nonexistent/o.mp4",
                                             .startSeconds = 1, .durationSeconds = 2, .opacity = 0.5})
                                   .normalized();
    const TimelineClip song = TimelineClip({.id = "s", .type = TimelineClipType::music, .sourceFile = "/nonexistent/s.mp3",
                                            .durationSeconds = 6, .volume = 0.7, .fadeInSeconds = 1,
                                            .audioEffects = {"fadeIn", "fadeOut"}})
                                  .normalized();
    p.timeline.tracks = {TimelineTrack("video-main", TimelineTrackType::video, "VIDEO", {main}),
                         TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1", {layer}),
                         TimelineTrack("audio-music", TimelineTrackType::audio, "AUDIO AGREGADO", {song})};
    p.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0), tiled};
    p.censor.manualCensorAreas = {ManualCensorArea(FractionRect{0.2, 0.2, 0.4, 0.4})};
    p.social.committedSocialFormat = SocialFormat::vertical916;
    return projectFileText(p);
}

QByteArray samplePicture(const char* format) {
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 5, y * 7, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The JPEG with an Exif block (orientation 6) right after its start marker.
QByteArray jpegWithExif() {
    const QByteArray jpeg = samplePicture("JPG");
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                                      // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12);  // orientation, short, 1, 6
    tiff += QByteArray("\0\0\0\0", 4);                                  // no next directory
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// Damage of the kinds files meet: flipped bytes, cut ends, repeated or
// removed runs, and values a hostile author would choose.
class Damager {
public:
    explicit Damager(unsigned seed) : rng_(seed) {}

    QByteArray damage(QByteArray bytes, qsizetype keepHead = 0) {
        // Half the edits replace a number: the text stays JSON and the
        // reader gets past its syntax to the values.
        const int edits = pick(1, 4);
        for (int e = 0; e < edits && bytes.size() > keepHead + 1; ++e) {
            const qsizetype at = keepHead + pick(0, int(bytes.size() - keepHead - 1));
            switch (pick(0, 12)) {
            case 0: bytes[at] = char(pick(0, 255)); break;
            case 1: bytes[at] = char(bytes[at] ^ (1 << pick(0, 7))); break;
            case 2: bytes.truncate(std::max(keepHead + 1, at)); break;
            case 3: bytes.remove(at, pick(1, 64)); break;
            case 4: bytes.insert(at, bytes.mid(pick(0, int(bytes.size() - 1)), pick(1, 256))); break;
            case 5: bytes.insert(at, hostileValue()); break;
            default: bytes = replaceNumber(bytes, at); break;
            }
        }
        return bytes;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(rng_); }

    QByteArray hostileValue() {
        static const QList<QByteArray> values = {
            "1e308", "-1e308", "1e-320", "NaN", "Infinity", "18446744073709551616", "-9223372036854775809", "0",
            "-0", "86400.0001", "\"pipe:0\"", "\"http://127.0.0.1:9/v.mp4\"", "\"/dev/zero\"", "\"concat:/a|/b\"",
            "\"\\u0000\"", "\"\\ud800\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
            "{\"\":{}}", "\"tracks\": []", ",", ":", "\"", "\\", "null", "true"};
        return values.at(pick(0, int(values.size() - 1)));
    }

    // Replaces the number starting at or after `from` by a hostile one.
    QByteArray replaceNumber(QByteArray bytes, qsizetype from) {
        qsizetype start = from;
        while (start < bytes.size() && !(std::isdigit(uchar(bytes[start])) || bytes[start] == '-')) ++start;
        qsizetype end = start;
        while (end < bytes.size() && (std::isdigit(uchar(bytes[end])) || strchr("-+.eE", bytes[end]))) ++end;
        if (start >= bytes.size()) return bytes;
        static const QList<QByteArray> numbers = {"1e300", "-1e300", "1e9", "-1", "0", "86401", "2147483648",
                                                  "4294967296", "0.5", "1e-300", "3"};
        return bytes.replace(start, end - start, numbers.at(pick(0, int(numbers.size() - 1))));
    }

    std::mt19937 rng_;
};

// What an export builds from a project, without FFmpeg: the plan, the
// graph with every input taken to have sound, and the watermark images.
void buildExportPieces(const EditorProject& project, const QString& folder) {
    const EditorRenderPlan plan = EditorRenderEngine::plan(project, 12.5);
    QList<TimelineClip> overlays;
    for (const EditorRenderVideoLayer& layer : plan.overlayLayers) overlays << layer.clip;
    QList<TimelineClip> added;
    for (const TimelineClip& clip : plan.audioClips)
        if (clip.type() != TimelineClipType::originalAudio) added << clip;
    const QSize canvas = exportCanvasSize(720, project.social.committedSocialFormat, 1.5);
    VideoLayersFilterInput video;
    video.mainClips = plan.mainSequence;
    video.overlayClips = overlays;
    video.width = canvas.width();
    video.height = canvas.height();
    video.durationSeconds = plan.durationSeconds;
    video.socialFormat = project.social.committedSocialFormat;
    ProjectAudioFilterInput audio;
    audio.mainClips = plan.mainSequence;
    audio.overlayClips = overlays;
    audio.addedAudioClips = added;
    audio.firstAddedAudioInput = int(plan.mainSequence.size() + overlays.size());
    for (qsizetype i = 0; i < plan.mainSequence.size() + overlays.size() + added.size(); ++i) audio.hasAudio << true;
    audio.videoVolume = project.audio.videoVolume;
    audio.durationSeconds = plan.durationSeconds;
    const QString graph = buildVideoLayersFilter(video) + u';' + buildProjectAudioFilter(audio);
    if (graph.isEmpty()) std::abort();
    // Small canvases keep the drawing cheap; the painter's bounds are what is tried.
    QList<VideoWatermarkElement> marks = plan.projectWatermarks;
    for (const EditorRenderWatermarkLayer& layer : plan.watermarkLayers) marks += layer.watermarks;
    if (!marks.isEmpty()) renderWatermarkOverlayPng(marks, QDir(folder).filePath("wm.png"), QSizeF(64, 36));
}

}  // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 3000;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 20240517u;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // What the commands print (and the debug log) goes nowhere; errors of
    // this program and of the sanitizers still reach standard error.
    if (!std::freopen("/dev/null", "w", stdout)) return 2;

    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const QList<QByteArray> projects = {
        readAll(QStringLiteral(VORELA_SOURCE_DIR "/tests/modules/video_editor/models/data/example_project.json")),
        richProject()};
    const QList<QByteArray> pictures = {samplePicture("PNG"), jpegWithExif()};
    if (projects.first().isEmpty() || pictures.contains(QByteArray())) {
        std::fputs("vorela_fuzz: missing seed inputs\n", stderr);
        return 2;
    }

    Damager damager(seed);
    const QString file = dir.filePath(QStringLiteral("damaged.json"));
    int readable = 0;
    for (int i = 0; i < iterations; ++i) {
        const QByteArray damaged = damager.damage(projects.at(i % projects.size()));
        const ProjectFileResult read = parseProjectFileText(damaged);
        if (read.ok()) {
            ++readable;
            const QByteArray written = projectFileText(read.content->project);
            const ProjectFileResult again = parseProjectFileText(written);
            if (!again.ok() || projectFileText(again.content->project) != written)
                fail("a read project does not read back the same", i);
            buildExportPieces(read.content->project, dir.path());
        } else if (read.error.isEmpty()) {
            fail("a refusal without a message", i);
        }
        // The command-line tool reads the same bytes from a file.
        if (i % 10 == 0) {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(damaged) != damaged.size()) return 2;
            out.close();
            const int projectCode = runProjectCommand({file});
            if (projectCode != (read.ok() ? 0 : 1)) fail("project command disagrees with the reader", i);
            runGraphCommand({file});
        }
        // Pictures: the metadata reader walks their blocks by the lengths
        // they declare. Headers mostly kept, so that it reaches them.
        const QByteArray picture = damager.damage(pictures.at(i % pictures.size()), i % 3 == 0 ? 0 : 4);
        const int orientation = photoExifOrientation(picture);
        if (orientation < 1 || orientation > 8) fail("an orientation outside 1..8", i);
        if (const auto stripped = withoutPhotoMetadata(picture); stripped && stripped->size() > picture.size())
            fail("a picture grew when its metadata was removed", i);
    }
    std::fprintf(stderr, "vorela_fuzz: %d damaged projects (%d readable) and %d pictures, seed %u: %s\n", iterations,
                 readable, iterations, seed, failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}
