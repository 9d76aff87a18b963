// Project file: from the model to JSON and to disk.

#include <QSaveFile>

#include "modules/video_editor/models/project_file.h"

namespace vorela {
namespace {

using Json = nlohmann::ordered_json;

// JSON texts are UTF-8, which is what toStdString produces; fromJsonText in the reader is the
// reverse.
Json text(const QString& s) { return s.toStdString(); }

// An absent value is written as null and not left out, so every file shows the full set of fields.
// The reader takes null and a missing key alike as none.
Json optionalText(const std::optional<QString>& s) { return s ? text(*s) : Json(nullptr); }

Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

Json texts(const QStringList& list) {
    // Starting from an explicit array matters for an empty list: it is saved as [], whereas a
    // default-constructed Json would be saved as null and refused on reading.
    Json array = Json::array();
    for (const QString& s : list) array.push_back(text(s));
    return array;
}

Json range(const TimeRange& r) { return Json::array({r.start, r.end}); }

Json censorAreas(const QList<ManualCensorArea>& areas) {
    Json array = Json::array();
    for (const ManualCensorArea& area : areas) {
        const FractionRect& r = area.rect();
        // The outer braces hold a name and value pair, which the library turns into an object; the
        // inner list is made an array explicitly. The edges must stay in the order in which
        // readCensorAreas takes them.
        array.push_back(Json{{"rect", Json::array({r.left, r.top, r.right, r.bottom})}});
    }
    return array;
}

Json watermark(const VideoWatermarkElement& e) {
    return Json{{"text", text(e.text())},         {"x", e.x()},
                {"y", e.y()},                     {"sizeRatio", e.sizeRatio()},
                {"rotation", e.rotation()},       {"opacity", e.opacity()},
                {"outlineOnly", e.outlineOnly()}, {"repeated", e.repeated()},
                {"spacing", e.spacing()}};
}

Json watermarks(const QList<VideoWatermarkElement>& elements) {
    Json array = Json::array();
    for (const VideoWatermarkElement& e : elements) array.push_back(watermark(e));
    return array;
}

Json clip(const TimelineClip& raw) {
    const TimelineClipFields& c = raw.normalized().fields();
    Json j;
    // The ordered JSON type keeps keys in the order of insertion, so the order of these lines is
    // the order in the file.
    j["id"] = text(c.id);
    // Enum values are saved by name rather than by number, so reordering the enum does not change
    // the meaning of saved files. Renaming a value does: the reader refuses names it does not
    // know.
    j["type"] = text(toString(c.type));
    j["name"] = text(c.name);
    j["sourceFile"] = optionalText(c.sourceFile);
    j["startSeconds"] = c.startSeconds;
    j["durationSeconds"] = c.durationSeconds;
    j["sourceDurationSeconds"] = optionalNumber(c.sourceDurationSeconds);
    j["trimStartSeconds"] = c.trimStartSeconds;
    j["trimEndSeconds"] = optionalNumber(c.trimEndSeconds);
    j["volume"] = c.volume;
    j["muted"] = c.muted;
    j["enabled"] = c.enabled;
    j["locked"] = c.locked;
    j["fadeInSeconds"] = c.fadeInSeconds;
    j["fadeOutSeconds"] = c.fadeOutSeconds;
    j["groupId"] = optionalText(c.groupId);
    j["positionX"] = c.positionX;
    j["positionY"] = c.positionY;
    j["scale"] = c.scale;
    j["rotation"] = c.rotation;
    j["flipHorizontal"] = c.flipHorizontal;
    j["flipVertical"] = c.flipVertical;
    j["opacity"] = c.opacity;
    j["audioEffects"] = texts(c.audioEffects);
    j["audioEchoStrength"] = c.audioEchoStrength;
    j["censorAreas"] = censorAreas(c.censorAreas);
    j["autoFaceCensorEnabled"] = c.autoFaceCensorEnabled;
    j["censorPixelLevel"] = c.censorPixelLevel;
    j["censorDetectEvery"] = c.censorDetectEvery;
    j["censorBoxScale"] = c.censorBoxScale;
    j["watermarks"] = watermarks(c.watermarks);
    return j;
}

Json track(const TimelineTrack& t) {
    Json clips = Json::array();
    for (const TimelineClip& c : t.clips()) clips.push_back(clip(c));
    Json j;
    j["id"] = text(t.id());
    j["type"] = text(toString(t.type()));
    j["label"] = text(t.label());
    j["muted"] = t.muted();
    j["clips"] = std::move(clips);
    return j;
}

Json timeline(const EditorTimelineState& t) {
    Json tracks = Json::array();
    for (const TimelineTrack& tr : t.tracks) tracks.push_back(track(tr));
    Json j;
    j["trimRange"] = range(t.trimRange);
    j["tracks"] = std::move(tracks);
    j["selectedTrackId"] = optionalText(t.selectedTrackId);
    j["selectedClipId"] = optionalText(t.selectedClipId);
    // Saved in insertion order, which carries meaning: when the primary clip is not among the
    // selected ones, the reader falls back to the last id of this list.
    j["selectedClipIds"] = texts(t.selectedClipIds.values());
    j["editedTrackIds"] = texts(t.editedTrackIds.values());
    j["syncedVideoPath"] = optionalText(t.syncedVideoPath);
    j["syncedMusicPath"] = optionalText(t.syncedMusicPath);
    return j;
}

Json audio(const EditorAudioState& a) {
    Json j;
    j["musicFile"] = optionalText(a.musicFile);
    j["videoVolume"] = a.videoVolume;
    j["musicVolume"] = a.musicVolume;
    j["musicTrimRange"] = range(a.musicTrimRange);
    j["musicOffsetSeconds"] = a.musicOffsetSeconds;
    j["musicDurationSeconds"] = a.musicDurationSeconds;
    j["loopMusic"] = a.loopMusic;
    return j;
}

Json censor(const EditorCensorState& c) {
    Json j;
    j["autoFaceCensorEnabled"] = c.autoFaceCensorEnabled;
    j["censorPixelLevel"] = c.censorPixelLevel;
    j["censorDetectEvery"] = c.censorDetectEvery;
    j["censorBoxScale"] = c.censorBoxScale;
    j["manualCensorAreas"] = censorAreas(c.manualCensorAreas);
    return j;
}

}  // namespace

// Builds the whole document in memory and touches no file. Each key must match the name that
// readDocument looks up, because the reader ignores unknown keys and would quietly use the default
// for a misspelt one.
nlohmann::ordered_json projectToJson(const EditorProject& project) {
    Json j;
    j["format"] = kProjectFormatName;
    j["version"] = kProjectFormatVersion;
    j["sourceVideo"] = optionalText(project.video.sourceVideo);
    j["processedVideo"] = optionalText(project.video.processedVideo);
    j["videoDurationSeconds"] = project.video.durationSeconds;
    j["timeline"] = timeline(project.timeline);
    j["audio"] = audio(project.audio);
    j["watermark"] = Json{{"videoWatermarks", watermarks(project.watermark.videoWatermarks)}};
    j["censor"] = censor(project.censor);
    j["social"] = Json{{"committedSocialFormat", text(toString(project.social.committedSocialFormat))}};
    return j;
}

QByteArray projectFileText(const EditorProject& project) {
    // The false keeps letters such as ñ as they are instead of escaping them to ASCII. The replace
    // handler puts a replacement character in place of invalid UTF-8, where the default handler
    // would throw and make saving fail.
    const std::string text =
        projectToJson(project).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text) + '\n';
}

QString writeProjectFile(const QString& path, const EditorProject& project) {
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("No se pudo guardar el proyecto en «%1»: %2").arg(path, file.errorString());
    }
    const QByteArray text = projectFileText(project);
    // The order matters: commit() runs only after every byte was accepted. A short write, or -1 on
    // error, skips it, and the temporary file is discarded when file goes out of scope, leaving
    // the old project as it was.
    if (file.write(text) != text.size() || !file.commit()) {
        return QStringLiteral("No se pudo guardar el proyecto en «%1»: %2").arg(path, file.errorString());
    }
    return {};
}

}  // namespace vorela
