#pragma once

#include <QString>

namespace vorela::timeline_ids {

// The three canonical tracks, their labels and their canonical clips.
inline const QString kMainVideoTrack = QStringLiteral("video-main");
inline const QString kOriginalAudioTrack = QStringLiteral("audio-original");
inline const QString kMusicTrack = QStringLiteral("audio-music");
inline const QString kMainVideoLabel = QStringLiteral("VIDEO");
inline const QString kOriginalAudioLabel = QStringLiteral("AUDIO DEL VIDEO");
inline const QString kMusicLabel = QStringLiteral("AUDIO AGREGADO");
inline const QString kMainVideoClip = QStringLiteral("video-main-clip");
inline const QString kOriginalAudioClip = QStringLiteral("audio-original-clip");
inline const QString kMusicClip = QStringLiteral("audio-music-clip");

// Mirrored original-audio clip of main clip X: this prefix followed by X.
inline const QString kOriginalAudioClipPrefix = QStringLiteral("audio-original-");
inline const QString kOriginalAudioClipName = QStringLiteral("Audio original");

// User-made tracks and clips: prefix followed by a clock stamp.
inline const QString kOverlayPrefix = QStringLiteral("video-overlay-");
inline const QString kAudioTrackPrefix = QStringLiteral("audio-track-");
inline const QString kDetachedAudioPrefix = QStringLiteral("audio-detached-");
inline const QString kOverlayLabel = QStringLiteral("CAPA ");
inline const QString kAudioLabel = QStringLiteral("AUDIO ");
inline const QString kDetachedAudioLabel = QStringLiteral("AUDIO SEPARADO");
inline const QString kDetachedAudioNameSuffix = QStringLiteral(" · audio separado");
inline const QString kCopyNameSuffix = QStringLiteral(" copia");

// The timeline view's empty overlay drop target (never part of the tracks).
inline const QString kEmptyOverlayTarget = QStringLiteral("video-overlay-empty");
inline const QString kEmptyOverlayLabel = QStringLiteral("CAPA DE VIDEO");

inline bool isCanonicalTrack(const QString& id) {
    return id == kMainVideoTrack || id == kOriginalAudioTrack || id == kMusicTrack;
}

}  // namespace vorela::timeline_ids
