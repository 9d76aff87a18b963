/*
 * Three constant tables pair each enumerator with its text, and two templates scan them row by row
 * in opposite directions. The toString overloads and the FromString parsers only pick a table, so
 * writing and parsing a name rely on the same rows and cannot drift apart. Panel labels and ratio
 * texts come from separate switches and play no part in parsing.
 */
#include "modules/video_editor/models/timeline_enums.h"

#include <array>
#include <utility>

namespace vorela {
namespace {

// A value without a row gives a null QString, not an error, so a new enumerator needs its row
// before it can be written and read back.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
    for (const auto& [e, name] : table) {
        if (e == value) return QString::fromLatin1(name);
    }
    return {};
}

// The match is exact and case-sensitive: "video" is found, "Video" gives nullopt.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& table, const QString& name) {
    for (const auto& [e, text] : table) {
        if (name == QLatin1String(text)) return e;
    }
    return std::nullopt;
}

// The count must equal the rows given; with too few, the trailing pairs would hold the first
// enumerator and a null name pointer.
constexpr std::array<std::pair<TimelineClipType, const char*>, 3> kClipTypes{{
    {TimelineClipType::video, "video"},
    {TimelineClipType::music, "music"},
    {TimelineClipType::originalAudio, "originalAudio"},
}};

constexpr std::array<std::pair<TimelineTrackType, const char*>, 2> kTrackTypes{{
    {TimelineTrackType::video, "video"},
    {TimelineTrackType::audio, "audio"},
}};

constexpr std::array<std::pair<SocialFormat, const char*>, 5> kSocialFormats{{
    {SocialFormat::source, "source"},
    {SocialFormat::vertical916, "vertical916"},
    {SocialFormat::square11, "square11"},
    {SocialFormat::landscape169, "landscape169"},
    {SocialFormat::portrait45, "portrait45"},
}};

}  // namespace

QString toString(TimelineClipType type) { return nameOf(kClipTypes, type); }
QString toString(TimelineTrackType type) { return nameOf(kTrackTypes, type); }
QString toString(SocialFormat format) { return nameOf(kSocialFormats, format); }

std::optional<TimelineClipType> timelineClipTypeFromString(const QString& name) {
    return valueOf(kClipTypes, name);
}
std::optional<TimelineTrackType> timelineTrackTypeFromString(const QString& name) {
    return valueOf(kTrackTypes, name);
}
std::optional<SocialFormat> socialFormatFromString(const QString& name) {
    return valueOf(kSocialFormats, name);
}

// Compares two yes/no answers. Audio track with music: false == false, accepted. Video track with
// originalAudio: true == false, refused.
bool trackAcceptsClip(TimelineTrackType track, TimelineClipType clip) {
    return (track == TimelineTrackType::video) == (clip == TimelineClipType::video);
}

QString socialFormatLabel(SocialFormat format) {
    switch (format) {
        case SocialFormat::source: return QStringLiteral("Original");
        case SocialFormat::vertical916: return QStringLiteral("Vertical");
        case SocialFormat::square11: return QStringLiteral("Cuadrado");
        case SocialFormat::landscape169: return QStringLiteral("Horizontal");
        case SocialFormat::portrait45: return QStringLiteral("Retrato");
    }
    return {};
}

QString socialFormatRatio(SocialFormat format) {
    switch (format) {
        case SocialFormat::source: return QStringLiteral("Original");
        case SocialFormat::vertical916: return QStringLiteral("9:16");
        case SocialFormat::square11: return QStringLiteral("1:1");
        case SocialFormat::landscape169: return QStringLiteral("16:9");
        case SocialFormat::portrait45: return QStringLiteral("4:5");
    }
    return {};
}

}  // namespace vorela
