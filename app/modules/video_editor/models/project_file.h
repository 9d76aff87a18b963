#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "modules/video_editor/models/editor_project.h"

namespace vorela {

// The saved form of an editable video project: a JSON document
// {"format": "vorela-project", "version": 1, "sourceVideo",
// "processedVideo", "videoDurationSeconds", "timeline", "audio",
// "watermark", "censor", "social"} (docs/project-format.md).
// The project is saved whole except the clipboard and the revision.

// What a project file holds.
struct ProjectFileContent {
    EditorProject project;
};

// A read project, or the reason it was refused (a Spanish message naming
// the offending field, e.g. «timeline.tracks[0].clips[2].volume»).
struct ProjectFileResult {
    std::optional<ProjectFileContent> content;
    QString error;

    bool ok() const { return content.has_value(); }
};

inline constexpr const char* kProjectFormatName = "vorela-project";
inline constexpr int kProjectFormatVersion = 1;
// The longest composition a project may describe, and the largest file read.
inline constexpr double kProjectMaxSeconds = 24 * 60 * 60;
inline constexpr qint64 kProjectFileMaxBytes = 8 * 1024 * 1024;

nlohmann::ordered_json projectToJson(const EditorProject& project);
// Missing fields take their defaults; a field of the wrong type, an unknown
// value name, a newer version, a time beyond 24 hours (a clip's end
// included) or a broken timeline (duplicate ids, a clip on the wrong kind of
// track) is refused. Clips are normalised and the
// selection is made valid. Never throws.
ProjectFileResult projectFromJson(const nlohmann::ordered_json& json);

// The file text exactly as the writer writes it (two-space indent, newline).
QByteArray projectFileText(const EditorProject& project);
// Text that is not JSON, nested too deep or with a key twice in one object
// is refused.
ProjectFileResult parseProjectFileText(const QByteArray& text);

// Reads only a regular file of at most kProjectFileMaxBytes.
ProjectFileResult readProjectFile(const QString& path);
// Writes atomically: the old file stays whole until the new one is complete.
// Answers an empty text on success, else a Spanish message.
QString writeProjectFile(const QString& path, const EditorProject& project);

}  // namespace vorela
