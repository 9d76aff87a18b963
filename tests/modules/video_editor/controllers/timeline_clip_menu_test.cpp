/*
 * Checks the clip context menu as plain data: clipContextMenuEntries turns a clip and a small
 * state struct into a list of entries, and the tests read their order, labels and enabled flags.
 * clipPropertyLines is checked the same way, as joined text. No session or player is involved, so
 * each case depends just on the values passed in.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/controllers/timeline_clip_menu.h"
#include "modules/video_editor/models/timeline_test_support.h"

namespace vorela {
namespace {

// Dividers become "-", so one joined string pins the grouping as well as the order.
QStringList values(const QList<ClipMenuEntry>& entries) {
    QStringList v;
    for (const ClipMenuEntry& e : entries) v << (e.isDivider() ? QStringLiteral("-") : e.value);
    return v;
}

// A value that is not in the list also gives false, so an EXPECT_FALSE alone does not prove the
// entry exists; the joined list in the first test does that for the video menu.
bool enabled(const QList<ClipMenuEntry>& entries, const QString& value) {
    for (const ClipMenuEntry& e : entries) {
        if (e.value == value) return e.enabled;
    }
    return false;
}

TEST(TimelineClipMenuTest, EntriesFollowTheClipTypeAndState) {
    const TimelineClip video = test::videoClip("v", 10, 4);
    const auto forVideo = clipContextMenuEntries(video, {.playheadSeconds = 12});
    EXPECT_EQ(values(forVideo).join(','),
              "edit_audio,separate_audio,-,copy,cut,paste,duplicate,split,delete,-,group,ungroup,-,go_start,go_end,"
              "properties");
    EXPECT_EQ(forVideo.at(1).subtitle, "Convierte el audio en un clip independiente.");
    EXPECT_EQ(forVideo.at(0).label, "Editar audio");
    EXPECT_FALSE(enabled(forVideo, "paste"));
    EXPECT_FALSE(enabled(forVideo, "group"));
    EXPECT_FALSE(enabled(forVideo, "ungroup"));
    EXPECT_TRUE(enabled(forVideo, "split"));

    const auto forMusic = clipContextMenuEntries(test::musicClip("m", 0, 4),
                                                 {.playheadSeconds = 0.05,
                                                  .hasClipboardClip = true,
                                                  .selectedClipCount = 2,
                                                  .hasGroupedSelection = true});
    EXPECT_EQ(forMusic.at(0).label, "Editar audio y efectos");
    EXPECT_EQ(forMusic.at(1).value, "");
    EXPECT_TRUE(enabled(forMusic, "paste"));
    EXPECT_TRUE(enabled(forMusic, "group"));
    EXPECT_TRUE(enabled(forMusic, "ungroup"));
    EXPECT_FALSE(enabled(forMusic, "split"));  // 0.05 s after the start is too close
}

TEST(TimelineClipMenuTest, SplitNeedsMoreThanAFiftiethFromEitherEnd) {
    const TimelineClip clip = test::videoClip("v", 10, 4);
    const struct {
        // The clip runs from 10 to 14 s: 10.04 and 13.96 are 0.04 s from an edge and refused,
        // 10.06 and 13.94 are 0.06 s away and allowed. 20 lies past the end.
        double playhead;
        bool enabled;
    } cases[] = {{10.04, false}, {10.06, true}, {13.94, true}, {13.96, false}, {20, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(enabled(clipContextMenuEntries(clip, {.playheadSeconds = c.playhead}), "split"), c.enabled)
            << c.playhead;
    }
}

TEST(TimelineClipMenuTest, PropertiesUseMinutesAndSeconds) {
    // Times round to whole seconds: 59.6 shows as 1:00, 15.4 as 0:15, and the end, 59.6 + 15.4 =
    // 75, as 1:15.
    EXPECT_EQ(clipPropertyLines(test::videoClip("v", 59.6, 15.4)).join('|'),
              "Tipo: Video|Inicio: 1:00|Duración: 0:15|Final: 1:15");
    EXPECT_EQ(clipPropertyLines(test::musicClip("m", 0, 4)).first(), "Tipo: Audio");
}

}  // namespace
}  // namespace vorela
