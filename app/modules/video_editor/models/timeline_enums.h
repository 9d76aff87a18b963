#pragma once

#include <QString>
#include <optional>

namespace vorela {

// What a timeline clip plays: a picture clip (main or overlay), added or
// detached audio, or the mirrored sound of the main video.
enum class TimelineClipType { video, music, originalAudio };

// Video tracks hold only video clips; audio tracks hold music and
// original-audio clips.
enum class TimelineTrackType { video, audio };

// Canvas format of the export; only the committed one shapes the output.
enum class SocialFormat { source, vertical916, square11, landscape169, portrait45 };

// Value names ("video", "originalAudio", "vertical916", ...) as used in
// project files; parsing answers none for an unknown name.
QString toString(TimelineClipType type);
QString toString(TimelineTrackType type);
QString toString(SocialFormat format);
std::optional<TimelineClipType> timelineClipTypeFromString(const QString& name);
std::optional<TimelineTrackType> timelineTrackTypeFromString(const QString& name);
std::optional<SocialFormat> socialFormatFromString(const QString& name);

// The panel's label ("Original", "Vertical", "Cuadrado", "Horizontal",
// "Retrato") and ratio text ("Original", "9:16", "1:1", "16:9", "4:5").
QString socialFormatLabel(SocialFormat format);
QString socialFormatRatio(SocialFormat format);

// Whether a track of this type accepts a clip of that type.
bool trackAcceptsClip(TimelineTrackType track, TimelineClipType clip);

}  // namespace vorela
