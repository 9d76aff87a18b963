/*
 * Merges the audio panel's draft into the project's settings field by field, so an edit made
 * elsewhere while the panel was open survives unless the draft changed that same field.
 */
#include "modules/video_editor/session/editor_drafts.h"

namespace vorela {

EditorAudioState mergedAudioSettings(const AudioDraft& draft, const EditorAudioState& current) {
    const EditorAudioState& base = draft.base;
    const EditorAudioState& mine = draft.settings;
    EditorAudioState merged = current;
    // With base 1.0 and draft 0.5 the field becomes 0.5; with both 1.0 it keeps current's value.
    const auto take = [](auto& field, const auto& before, const auto& drafted) {
        if (drafted != before) field = drafted;
    };
    // Length, trim and offset describe one file, so current's values must not survive a file
    // change.
    if (mine.musicFile != base.musicFile) {
        merged.musicFile = mine.musicFile;
        merged.musicDurationSeconds = mine.musicDurationSeconds;
        merged.musicTrimRange = mine.musicTrimRange;
        merged.musicOffsetSeconds = mine.musicOffsetSeconds;
    } else {
        take(merged.musicDurationSeconds, base.musicDurationSeconds, mine.musicDurationSeconds);
        take(merged.musicTrimRange, base.musicTrimRange, mine.musicTrimRange);
        take(merged.musicOffsetSeconds, base.musicOffsetSeconds, mine.musicOffsetSeconds);
    }
    take(merged.videoVolume, base.videoVolume, mine.videoVolume);
    take(merged.musicVolume, base.musicVolume, mine.musicVolume);
    take(merged.loopMusic, base.loopMusic, mine.loopMusic);
    return merged;
}

}  // namespace vorela
