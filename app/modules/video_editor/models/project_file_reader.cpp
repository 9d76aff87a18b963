// Project file: from disk and JSON back to the model, refusing anything
// malformed with a message that names the field.

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/platform/regular_file.h"
#include "media/watermark_painter.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the reader only; projectFromJson turns it into the result.
struct Refusal {
    QString message;
};

// Leaves the reader by exception from any depth, so the functions below return plain values and
// need no error codes. Passing both texts to one arg call fills the markers in a single pass: a
// "%2" inside path stays as it is.
[[noreturn]] void refuse(const QString& path, const QString& problem) {
    throw Refusal{QStringLiteral("Campo «%1»: %2").arg(path, problem)};
}

QString fromJsonText(const Json& j) { return QString::fromStdString(j.get<std::string>()); }

QString typeName(const Json& j) {
    if (j.is_null()) return QStringLiteral("null");
    if (j.is_boolean()) return QStringLiteral("un valor lógico");
    if (j.is_number()) return QStringLiteral("un número");
    if (j.is_string()) return QStringLiteral("un texto");
    if (j.is_array()) return QStringLiteral("una lista");
    return QStringLiteral("un objeto");
}

[[noreturn]] void wrongType(const QString& path, const Json& j, const QString& expected) {
    refuse(path, QStringLiteral("se esperaba %1 y hay %2.").arg(expected, typeName(j)));
}

// Takes whole and fractional JSON numbers alike, so 1 reads as 1.0. JSON text has no way to write
// NaN or infinity, but a JSON value built in memory can hold them, and projectFromJson accepts
// such values directly.
double numberAt(const Json& j, const QString& path) {
    if (!j.is_number()) wrongType(path, j, QStringLiteral("un número"));
    const double v = j.get<double>();
    if (!std::isfinite(v)) refuse(path, QStringLiteral("el número está fuera de rango."));
    return v;
}

// Whole numbers are held at the ends of int, while a fractional form is accepted only when nothing
// follows the point: 5000000000 gives 2147483647, 2.0 gives 2 and 2.5 is refused.
int integerAt(const Json& j, const QString& path) {
    if (j.is_number_integer()) {
        // Very large values are held at the ends of the range; the levels are
        // clamped to their own ranges later anyway.
        if (j.is_number_unsigned()) {
            // Unsigned values need their own branch, because is_number_integer is true for them
            // too and one above the signed 64-bit range would turn negative if read as int64.
            return int(std::min<std::uint64_t>(j.get<std::uint64_t>(), std::numeric_limits<int>::max()));
        }
        const std::int64_t v = j.get<std::int64_t>();
        return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    const double v = numberAt(j, path);
    if (v != std::floor(v)) refuse(path, QStringLiteral("se esperaba un número entero."));
    // The clamp must come before the cast: converting a double outside the range of int is
    // undefined behaviour.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// A time in seconds: within a day either way, so that no time computed from
// it (ends, delays in milliseconds) can overflow or start a days-long encode.
double secondsAt(const Json& j, const QString& path) {
    const double v = numberAt(j, path);
    // The limit itself is allowed, so 86400 and -86400 both pass. Negative times are not refused
    // here; what they mean is left to the caller.
    if (std::abs(v) > kProjectMaxSeconds) refuse(path, QStringLiteral("el tiempo supera el máximo de 24 horas."));
    return v;
}

QString textAt(const Json& j, const QString& path) {
    if (!j.is_string()) wrongType(path, j, QStringLiteral("un texto"));
    return fromJsonText(j);
}

QStringList textsAt(const Json& j, const QString& path) {
    if (!j.is_array()) wrongType(path, j, QStringLiteral("una lista de textos"));
    QStringList list;
    // Each element gets its own path, so a number in third place of "audioEffects" is reported at
    // "audioEffects[2]".
    for (std::size_t i = 0; i < j.size(); ++i) list.append(textAt(j[i], QStringLiteral("%1[%2]").arg(path).arg(i)));
    return list;
}

// The length must match exactly, which lets callers index the result up to count - 1 without
// testing it. A value that is no list at all gets the same message as a list of the wrong length.
QList<double> numbersAt(const Json& j, const QString& path, std::size_t count) {
    if (!j.is_array() || j.size() != count) {
        refuse(path, QStringLiteral("se esperaba una lista de %1 números.").arg(count));
    }
    QList<double> values;
    for (std::size_t i = 0; i < count; ++i) values.append(numberAt(j[i], QStringLiteral("%1[%2]").arg(path).arg(i)));
    return values;
}

// The fields of one JSON object, read by name with defaults for missing ones.
class ObjectReader {
public:
    // Refusing anything but an object here lets every lookup below assume one. The document root
    // has an empty path, so the message shows "(documento)" in its place.
    ObjectReader(const Json& j, QString path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) wrongType(path_.isEmpty() ? QStringLiteral("(documento)") : path_, j_, QStringLiteral("un objeto"));
    }

    // Joins the names with dots, so "trimRange" read under "timeline" gives "timeline.trimRange";
    // at the root the key stands alone, without a leading dot.
    QString pathOf(const char* key) const {
        return path_.isEmpty() ? QString::fromLatin1(key) : path_ + QLatin1Char('.') + QLatin1String(key);
    }
    // A missing key gives nullptr, but a key holding null gives a pointer to that null. Callers
    // rely on the difference: number() falls back for the first and refuses the second.
    const Json* find(const char* key) const {
        const auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const Json& required(const char* key) const {
        const Json* v = find(key);
        if (!v) refuse(pathOf(key), QStringLiteral("falta este campo."));
        return *v;
    }

    double number(const char* key, double fallback) const {
        const Json* v = find(key);
        return v ? numberAt(*v, pathOf(key)) : fallback;
    }
    std::optional<double> optionalNumber(const char* key, std::optional<double> fallback = std::nullopt) const {
        const Json* v = find(key);
        if (!v) return fallback;
        if (v->is_null()) return std::nullopt;
        return numberAt(*v, pathOf(key));
    }
    double seconds(const char* key, double fallback) const {
        const Json* v = find(key);
        return v ? secondsAt(*v, pathOf(key)) : fallback;
    }
    // Missing and null both mean no value here, matching the writer, which saves an absent value
    // as null.
    std::optional<double> optionalSeconds(const char* key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        return secondsAt(*v, pathOf(key));
    }
    int integer(const char* key, int fallback) const {
        const Json* v = find(key);
        return v ? integerAt(*v, pathOf(key)) : fallback;
    }
    bool boolean(const char* key, bool fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        // There is no conversion from numbers or texts: 0, 1 and "true" are refused.
        if (!v->is_boolean()) wrongType(pathOf(key), *v, QStringLiteral("true o false"));
        return v->get<bool>();
    }
    QString text(const char* key, const QString& fallback) const {
        const Json* v = find(key);
        return v ? textAt(*v, pathOf(key)) : fallback;
    }
    QString requiredText(const char* key) const { return textAt(required(key), pathOf(key)); }
    // A text or null (none).
    std::optional<QString> optionalText(const char* key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        return textAt(*v, pathOf(key));
    }
    QStringList texts(const char* key) const {
        const Json* v = find(key);
        return v ? textsAt(*v, pathOf(key)) : QStringList{};
    }
    // The pair goes through two checks: numbersAt makes sure that there are exactly two finite
    // numbers, then secondsAt holds each to the 24-hour limit and names the offending index.
    TimeRange range(const char* key, TimeRange fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        const QList<double> values = numbersAt(*v, pathOf(key), 2);
        for (int i = 0; i < 2; ++i) secondsAt((*v)[std::size_t(i)], QStringLiteral("%1[%2]").arg(pathOf(key)).arg(i));
        return {values.at(0), values.at(1)};
    }
    // The parse function answers with an optional, and an empty one becomes a refusal that quotes
    // the unknown name. Callers must spell out Enum, since it cannot be deduced from the
    // arguments.
    template <typename Enum, typename Parse>
    Enum enumeration(const Json& v, const QString& path, Parse parse) const {
        const QString name = textAt(v, path);
        const std::optional<Enum> value = parse(name);
        if (!value) refuse(path, QStringLiteral("valor desconocido «%1».").arg(name));
        return *value;
    }
    // Runs read(element, path) over the array under key (missing: nothing).
    template <typename Read>
    void each(const char* key, Read read) const {
        // Elements are handed over in file order and unchecked; read has to verify their type
        // itself. A refusal thrown inside read ends the loop and the whole reading.
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array()) wrongType(pathOf(key), *v, QStringLiteral("una lista"));
        for (std::size_t i = 0; i < v->size(); ++i) read((*v)[i], QStringLiteral("%1[%2]").arg(pathOf(key)).arg(i));
    }
    // The nested object under key, or an empty one when missing.
    ObjectReader child(const char* key) const {
        const Json* v = find(key);
        // A missing section is read as an empty object, so its fields take their defaults without
        // a special case in the callers. A section holding null is not missing: it reaches the
        // constructor and is refused as a wrong type.
        return ObjectReader(v ? *v : emptyObject(), pathOf(key));
    }

private:
    static const Json& emptyObject() {
        // Static because ObjectReader keeps only a reference; a local object would be gone as soon
        // as child() returned.
        static const Json empty = Json::object();
        return empty;
    }

    // Not owned: the JSON value must outlive the reader. The nested readers are used while the
    // document passed to projectFromJson still exists.
    const Json& j_;
    QString path_;
};

QList<ManualCensorArea> readCensorAreas(const ObjectReader& parent, const char* key) {
    QList<ManualCensorArea> areas;
    parent.each(key, [&](const Json& item, const QString& path) {
        const ObjectReader area(item, path);
        const Json* rect = area.find("rect");
        // An entry without "rect" still adds an area, so the list keeps its length and order. That
        // area has zero width and height, which isUsable() rejects because 0 is not above 0.001.
        if (!rect) {
            areas.append(ManualCensorArea());
            return;
        }
        const QList<double> v = numbersAt(*rect, area.pathOf("rect"), 4);
        // The order is left, top, right, bottom, the same as censorAreas() writes; changing it on
        // one side would silently mix up the edges of saved areas.
        areas.append(ManualCensorArea(FractionRect{v.at(0), v.at(1), v.at(2), v.at(3)}));
    });
    return areas;
}

// Positions, sizes, opacity and spacing are fractions: values far outside
// 0..1 are held at its ends. A text is kept only as far as it is ever drawn.
VideoWatermarkElement readWatermark(const Json& item, const QString& path) {
    const ObjectReader r(item, path);
    // Default-constructed fields supply the fallbacks, so a default changed in the model also
    // applies to files that lack the field.
    const VideoWatermarkElementFields d;
    // Type and finiteness are checked before the clamp, so 1.7 becomes 1.0 and -0.2 becomes 0.0,
    // while a text is still refused.
    auto fraction = [&r](const char* key, double fallback) { return std::clamp(r.number(key, fallback), 0.0, 1.0); };
    QString text = r.text("text", d.text);
    if (text.size() > kWatermarkMaxTextLength) {
        text.truncate(kWatermarkMaxTextLength);
        // QString counts UTF-16 units, and a character such as an emoji takes two of them. When
        // the cut falls between the two, the remaining first half is not valid text by itself and
        // is dropped, leaving the text one unit shorter than the maximum.
        if (text.back().isHighSurrogate()) text.chop(1);
    }
    // The rotation is in radians and is folded into -pi..pi by taking away whole turns: 3*pi/2
    // becomes -pi/2, which points the same way.
    return VideoWatermarkElement(VideoWatermarkElementFields{
        .text = text,
        .x = fraction("x", d.x),
        .y = fraction("y", d.y),
        .sizeRatio = fraction("sizeRatio", d.sizeRatio),
        .rotation = std::remainder(r.number("rotation", d.rotation), 2 * std::numbers::pi),
        .opacity = fraction("opacity", d.opacity),
        .outlineOnly = r.boolean("outlineOnly", d.outlineOnly),
        .repeated = r.boolean("repeated", d.repeated),
        .spacing = fraction("spacing", d.spacing),
    });
}

QList<VideoWatermarkElement> readWatermarks(const ObjectReader& parent, const char* key) {
    QList<VideoWatermarkElement> elements;
    parent.each(key, [&](const Json& item, const QString& path) { elements.append(readWatermark(item, path)); });
    return elements;
}

// Reads the fields as written, normalises the clip as a whole and only then checks where it ends.
// The track type comes from the caller, so that a clip of the wrong kind is refused with the path
// of its own "type" field.
TimelineClip readClip(const Json& item, const QString& path, TimelineTrackType trackType) {
    const ObjectReader r(item, path);
    const TimelineClipFields d;
    TimelineClipFields f;
    f.id = r.requiredText("id");
    // requiredText only makes sure that the text exists. An empty id is refused separately,
    // because selections and the duplicate check find clips by id.
    if (f.id.isEmpty()) refuse(r.pathOf("id"), QStringLiteral("el identificador está vacío."));
    f.type = r.enumeration<TimelineClipType>(r.required("type"), r.pathOf("type"), timelineClipTypeFromString);
    if (!trackAcceptsClip(trackType, f.type)) {
        refuse(r.pathOf("type"), QStringLiteral("un clip «%1» no puede ir en una pista de %2.")
                                     .arg(toString(f.type), trackType == TimelineTrackType::video
                                                                ? QStringLiteral("video")
                                                                : QStringLiteral("audio")));
    }
    f.sourceFile = r.optionalText("sourceFile");
    // Must follow the reading of sourceFile, since a missing name is derived from it; without a
    // source file the name stays empty.
    f.name = r.text("name", f.sourceFile ? clipNameForFile(*f.sourceFile) : QString());
    f.startSeconds = r.seconds("startSeconds", d.startSeconds);
    f.durationSeconds = r.seconds("durationSeconds", d.durationSeconds);
    f.sourceDurationSeconds = r.optionalSeconds("sourceDurationSeconds");
    f.trimStartSeconds = r.seconds("trimStartSeconds", d.trimStartSeconds);
    f.trimEndSeconds = r.optionalSeconds("trimEndSeconds");
    // For this and the other plain numbers below, only the type and finiteness are checked here;
    // normalized() receives the value as the file gives it.
    f.volume = r.number("volume", d.volume);
    f.muted = r.boolean("muted", d.muted);
    f.enabled = r.boolean("enabled", d.enabled);
    f.locked = r.boolean("locked", d.locked);
    f.fadeInSeconds = r.seconds("fadeInSeconds", d.fadeInSeconds);
    f.fadeOutSeconds = r.seconds("fadeOutSeconds", d.fadeOutSeconds);
    f.groupId = r.optionalText("groupId");
    f.positionX = r.number("positionX", d.positionX);
    f.positionY = r.number("positionY", d.positionY);
    f.scale = r.number("scale", d.scale);
    f.rotation = r.number("rotation", d.rotation);
    f.flipHorizontal = r.boolean("flipHorizontal", d.flipHorizontal);
    f.flipVertical = r.boolean("flipVertical", d.flipVertical);
    f.opacity = r.number("opacity", d.opacity);
    f.audioEffects = r.texts("audioEffects");
    f.audioEchoStrength = r.number("audioEchoStrength", d.audioEchoStrength);
    f.censorAreas = readCensorAreas(r, "censorAreas");
    f.autoFaceCensorEnabled = r.boolean("autoFaceCensorEnabled", d.autoFaceCensorEnabled);
    f.censorPixelLevel = r.integer("censorPixelLevel", d.censorPixelLevel);
    f.censorDetectEvery = r.integer("censorDetectEvery", d.censorDetectEvery);
    f.censorBoxScale = r.number("censorBoxScale", d.censorBoxScale);
    f.watermarks = readWatermarks(r, "watermarks");
    // The fields are moved into the clip, so f must not be used from here on. The end is tested on
    // the normalised clip, because those are the times the project will hold.
    TimelineClip clip = TimelineClip(std::move(f)).normalized();
    // Start and duration may each be within a day while their sum is not: 50000 + 50000 seconds
    // gives 100000, above the 86400 allowed.
    if (clip.startSeconds() + clip.durationSeconds() > kProjectMaxSeconds) {
        refuse(r.pathOf("startSeconds"), QStringLiteral("el clip termina después del máximo de 24 horas."));
    }
    return clip;
}

TimelineTrack readTrack(const Json& item, const QString& path) {
    const ObjectReader r(item, path);
    const QString id = r.requiredText("id");
    if (id.isEmpty()) refuse(r.pathOf("id"), QStringLiteral("el identificador está vacío."));
    // The type has to be known before the clips are read, because readClip checks each of them
    // against it.
    const auto type = r.enumeration<TimelineTrackType>(r.required("type"), r.pathOf("type"), timelineTrackTypeFromString);
    QList<TimelineClip> clips;
    QSet<QString> ids;
    r.each("clips", [&](const Json& clipItem, const QString& clipPath) {
        TimelineClip clip = readClip(clipItem, clipPath, type);
        // The set belongs to this one track, so the same clip id may appear on two tracks but not
        // twice on one, as projectProblems also demands.
        if (ids.contains(clip.id())) {
            refuse(clipPath + QStringLiteral(".id"), QStringLiteral("el clip «%1» ya está en esta pista.").arg(clip.id()));
        }
        ids.insert(clip.id());
        clips.append(std::move(clip));
    });
    return TimelineTrack(id, type, r.text("label", QString()), std::move(clips), r.boolean("muted", false));
}

// Fills a state that already holds its defaults. The tracks come first and the selection is
// repaired last, since whether a selection is valid depends on the tracks and clips that were
// read.
void readTimeline(const ObjectReader& r, EditorTimelineState& t) {
    t.trimRange = r.range("trimRange", t.trimRange);
    QSet<QString> ids;
    r.each("tracks", [&](const Json& item, const QString& path) {
        TimelineTrack track = readTrack(item, path);
        if (ids.contains(track.id())) {
            refuse(path + QStringLiteral(".id"), QStringLiteral("la pista «%1» está repetida.").arg(track.id()));
        }
        ids.insert(track.id());
        t.tracks.append(std::move(track));
    });
    t.selectedTrackId = r.optionalText("selectedTrackId");
    t.selectedClipId = r.optionalText("selectedClipId");
    // fromList drops repeated ids and keeps the first place of each, so ["a", "b", "a"] becomes a,
    // b instead of being refused.
    t.selectedClipIds = IdSet::fromList(r.texts("selectedClipIds"));
    t.editedTrackIds = IdSet::fromList(r.texts("editedTrackIds"));
    t.syncedVideoPath = r.optionalText("syncedVideoPath");
    t.syncedMusicPath = r.optionalText("syncedMusicPath");
    // Needs the tracks and all selection fields in place. Ids in the selection that no longer fit
    // are thus mended, unlike duplicate ids in the tracks, which refuse the file.
    t.restoreValidSelection();
    // Keeps the rule that the primary clip is one of the selected ones. With a and b selected and
    // c as primary, b takes over as the last selected; with nothing selected there is no primary
    // clip.
    if (t.selectedClipId && !t.selectedClipIds.contains(*t.selectedClipId)) {
        t.selectedClipId = t.selectedClipIds.isEmpty() ? std::nullopt : std::optional<QString>(t.selectedClipIds.last());
    }
}

void readAudio(const ObjectReader& r, EditorAudioState& a) {
    a.musicFile = r.optionalText("musicFile");
    // The current value of each field is its own fallback, so a missing key leaves the default of
    // a new project untouched.
    a.videoVolume = r.number("videoVolume", a.videoVolume);
    a.musicVolume = r.number("musicVolume", a.musicVolume);
    a.musicTrimRange = r.range("musicTrimRange", a.musicTrimRange);
    a.musicOffsetSeconds = r.seconds("musicOffsetSeconds", a.musicOffsetSeconds);
    a.musicDurationSeconds = r.seconds("musicDurationSeconds", a.musicDurationSeconds);
    a.loopMusic = r.boolean("loopMusic", a.loopMusic);
    // Older files also hold the audio panel's zoom, effect chain, fades and
    // echo; they were never part of the project and are skipped.
}

// Files written before the video length was saved: the length the main clip
// was built from, else the end of the trim range (0 without a video).
double impliedVideoDuration(const EditorProject& p) {
    // Both the track and the clip may be absent, for instance in a file without tracks; either
    // case falls through to the trim range.
    if (const auto main = p.timeline.trackById(timeline_ids::kMainVideoTrack)) {
        if (const auto clip = main->clipById(timeline_ids::kMainVideoClip)) return clip->effectiveSourceDuration();
    }
    // secondsAt lets negative times through, so the end of the trim range is held at 0 or above.
    return p.video.activeVideo() ? std::max(0.0, p.timeline.trimRange.end) : 0.0;
}

void readCensor(const ObjectReader& r, EditorCensorState& c) {
    c.autoFaceCensorEnabled = r.boolean("autoFaceCensorEnabled", c.autoFaceCensorEnabled);
    c.censorPixelLevel = r.integer("censorPixelLevel", c.censorPixelLevel);
    c.censorDetectEvery = r.integer("censorDetectEvery", c.censorDetectEvery);
    c.censorBoxScale = r.number("censorBoxScale", c.censorBoxScale);
    c.manualCensorAreas = readCensorAreas(r, "manualCensorAreas");
}

// Checks the format name and version before anything else, so that some other JSON file is
// reported as not being a project rather than by whichever field happens to fail first.
ProjectFileContent readDocument(const Json& json) {
    const ObjectReader doc(json, QString());
    const Json* format = doc.find("format");
    if (!format) refuse(QStringLiteral("format"), QStringLiteral("falta; el archivo no es un proyecto de VORELA."));
    if (textAt(*format, QStringLiteral("format")) != QLatin1String(kProjectFormatName)) {
        refuse(QStringLiteral("format"), QStringLiteral("el archivo no es un proyecto de VORELA."));
    }
    // A file without a version counts as the current one. A huge number is held at the largest int
    // by integerAt and is therefore still refused as newer.
    const int version = doc.integer("version", kProjectFormatVersion);
    if (version > kProjectFormatVersion) {
        refuse(QStringLiteral("version"),
               QStringLiteral("la versión %1 es más nueva que la que esta aplicación sabe leer (%2).")
                   .arg(version)
                   .arg(kProjectFormatVersion));
    }
    if (version < 1) refuse(QStringLiteral("version"), QStringLiteral("la versión %1 no existe.").arg(version));

    ProjectFileContent content;
    EditorProject& p = content.project;
    p.video.sourceVideo = doc.optionalText("sourceVideo");
    p.video.processedVideo = doc.optionalText("processedVideo");
    // Has to run after the video paths and before the duration: impliedVideoDuration looks at both
    // the active video and the timeline. It is evaluated even when the file gives a duration,
    // because it is passed as an argument.
    readTimeline(doc.child("timeline"), p.timeline);
    p.video.durationSeconds = std::max(0.0, doc.number("videoDurationSeconds", impliedVideoDuration(p)));
    readAudio(doc.child("audio"), p.audio);
    p.watermark.videoWatermarks = readWatermarks(doc.child("watermark"), "videoWatermarks");
    readCensor(doc.child("censor"), p.censor);
    const ObjectReader social = doc.child("social");
    // A missing format keeps the default, while null is refused, since enumeration() expects a
    // text.
    if (const Json* committed = social.find("committedSocialFormat")) {
        p.social.committedSocialFormat =
            social.enumeration<SocialFormat>(*committed, social.pathOf("committedSocialFormat"), socialFormatFromString);
    }
    return content;
}

}  // namespace

ProjectFileResult projectFromJson(const nlohmann::ordered_json& json) {
    // Refusal does not derive from std::exception, so it needs its own catch; its message already
    // names the field and is passed on unchanged. Other exceptions get a general message instead.
    try {
        return {readDocument(json), QString()};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.message};
    } catch (const std::exception& e) {
        return {std::nullopt, QStringLiteral("El proyecto no se pudo leer: %1").arg(QString::fromUtf8(e.what()))};
    }
}

ProjectFileResult parseProjectFileText(const QByteArray& text) {
    // Nesting deeper than any project needs is refused while parsing, so a
    // hostile file cannot exhaust the stack. A key given twice in one object
    // is refused too: the parser would keep only the last one silently.
    constexpr int kMaxDepth = 32;
    // This type and the next carry a stop out of the parser callback. Neither derives from the
    // library's exceptions, so each reaches its own catch below with its own message.
    struct TooDeep {};
    struct RepeatedKey {
        std::string key;
    };
    // A stack with one set of keys for each object still open. Only the innermost set is
    // consulted, so {"a": {"a": 1}} is accepted and {"a": 1, "a": 2} is refused.
    std::vector<std::set<std::string>> openObjects;
    try {
        const Json json = Json::parse(text.cbegin(), text.cend(), [&](int depth, Json::parse_event_t event, Json& parsed) {
            // Tested on each parser event, before the switch, so parsing stops at the first one
            // past the limit and not after the whole text has been read.
            if (depth > kMaxDepth) throw TooDeep{};
            switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                // Dropping the finished object's keys brings the enclosing object's set back to
                // the top, so its later keys are compared with its earlier ones.
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second)
                    throw RepeatedKey{parsed.get<std::string>()};
                break;
            default:
                break;
            }
            // Returning true keeps the element; false would make the parser leave it out of the
            // result.
            return true;
        });
        return projectFromJson(json);
    } catch (const TooDeep&) {
        return {std::nullopt, QStringLiteral("El archivo no es un proyecto válido: el JSON está anidado demasiado.")};
    } catch (const RepeatedKey& repeated) {
        return {std::nullopt, QStringLiteral("El archivo no es un proyecto válido: la clave «%1» aparece dos veces en el mismo objeto.")
                                  .arg(QString::fromStdString(repeated.key))};
    } catch (const nlohmann::json::exception& e) {
        // Broken syntax, an empty text and numbers too large for a double, such as 1e999, end up
        // here.
        return {std::nullopt, QStringLiteral("El archivo no es un JSON válido: %1").arg(QString::fromUtf8(e.what()))};
    }
}

ProjectFileResult readProjectFile(const QString& path) {
    // Only a regular file of sensible size: a FIFO or a device would block or
    // never end.
    const QFileInfo info(path);
    // Tested before opening. exists() then only picks the message: something that is not a file,
    // such as a folder, or nothing at all.
    if (!info.isFile()) {
        return {std::nullopt, info.exists() ? QStringLiteral("«%1» no es un archivo de proyecto.").arg(path)
                                            : QStringLiteral("No se encontró el proyecto «%1».").arg(path)};
    }
    // Refuses an oversized file before any of it is loaded. Exactly 8388608 bytes is still
    // accepted.
    if (info.size() > kProjectFileMaxBytes) {
        return {std::nullopt, QStringLiteral("El proyecto «%1» es demasiado grande (más de %2 MB).")
                                  .arg(path)
                                  .arg(kProjectFileMaxBytes / (1024 * 1024))};
    }
    QFile file;
    if (!openRegularFileForReading(file, path))
        return {std::nullopt, QStringLiteral("No se pudo abrir el proyecto «%1».").arg(path)};
    // Read at most one byte past the limit, in case the file grew meanwhile.
    const QByteArray text = file.read(kProjectFileMaxBytes + 1);
    // The read asks for up to 8388609 bytes, so a longer result proves that the file is over the
    // limit, while memory use stays bounded whatever size it has reached.
    if (text.size() > kProjectFileMaxBytes) {
        return {std::nullopt, QStringLiteral("El proyecto «%1» es demasiado grande (más de %2 MB).")
                                  .arg(path)
                                  .arg(kProjectFileMaxBytes / (1024 * 1024))};
    }
    return parseProjectFileText(text);
}

}  // namespace vorela
