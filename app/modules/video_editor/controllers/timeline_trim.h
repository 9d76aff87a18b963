#pragma once

#include <optional>

#include "modules/video_editor/models/time_range.h"
#include "modules/video_editor/models/timeline_clip.h"

namespace vorela::timeline_trim {

enum class Handle { start, end };

// Shortest clip a trim handle leaves.
inline constexpr double kMinimumLength = 0.5;
// Changes below this are ignored.
inline constexpr double kMinimumChange = 0.001;

// The trim window of a main-video clip a handle drag starts from: the clip's
// own in and out points (so every piece of a split video trims its own
// part), kept inside its source and at least half a second long.
TimeRange mainTrimWindow(const TimelineClip& clip);

// The window after dragging a handle of a main-video clip by dx pixels at
// pixelsPerSecond, measured from `window` (the gesture's start); none when
// the moved end changes by less than a millisecond.
std::optional<TimeRange> trimMainByDelta(const TimeRange& window, double sourceSeconds, Handle handle, double dx,
                                         double pixelsPerSecond);

// The main-video clip with a new window: trim in and out and the length.
TimelineClip withMainTrim(const TimelineClip& clip, const TimeRange& window);

// A music clip after dragging one of its handles by dx pixels from the
// state `clip` had when the gesture began. The start handle moves the
// clip's start with its in point (within [0, span - 0.25]); the end handle
// stops at the source's end. None when the change is under a millisecond.
std::optional<TimelineClip> trimMusicByDelta(const TimelineClip& clip, Handle handle, double dx,
                                             double pixelsPerSecond, double spanSeconds);

}  // namespace vorela::timeline_trim
