// Many random commands through the editor session, with undo and redo mixed
// in: after each one the project must be consistent, an unchanged project
// must not have grown the history, undo followed by redo must land on the
// same project, and the saved file must say exactly what the project holds.

#include <gtest/gtest.h>

#include <QRectF>
#include <random>
#include <vector>

#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// Owns one session and the generator that drives it. The draws depend on the seed and on the state
// the session has reached, so the seed and step number printed on a failure are enough to replay
// the run.
class RandomSession {
public:
    // Starts with a 30 s video cut at 12, a music file and a secondary video, so that the first
    // random commands already find several clips to act on.
    explicit RandomSession(unsigned seed) : rng_(seed) {
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("C:\\Videos\\viaje.mp4");
        p.video.durationSeconds = 30;
        p.timeline.trimRange = {0, 30};
        p.audio.musicFile = QStringLiteral("C:\\Music\\tema.mp3");
        session.replaceProject(p);
        session.selectClip(kMainVideoClip, kMainVideoTrack);
        session.splitClip(kMainVideoClip, kMainVideoTrack, 12);
        session.perform([](EditorProject& project) {
            project.timeline.addSecondaryVideo(true, QStringLiteral("C:\\v\\capa.mp4"), std::nullopt, 3, 8);
        });
    }

    EditorSession session;
    int edits = 0;  // commands that changed the project

    // Runs one random command and compares the project before and after it. An empty string means
    // the step was fine; otherwise the text names the command by its case number.
    QString step() {
        // This has to be a copy: the comparison at the end needs the project as it was before the
        // command changed it.
        const EditorProject before = session.project();
        const qsizetype undoBefore = session.history().undoStack.size();
        const auto [trackId, clipId] = pickClip();
        // The range runs past both ends of the 30 s video on purpose, so commands also get
        // negative times and times after the end.
        const double x = std::uniform_real_distribution<double>(-2.0, 45.0)(rng_);
        // The position in this list is the case number below, and the 24 weights add up to 53:
        // selecting (5) comes up in about 5 of 53 steps, undo (3) in about 3. A new case needs its
        // weight at the same position, or it is never drawn.
        static const std::vector<double> weights = {5, 4, 2, 3, 3, 2, 2, 2, 3, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 3, 2, 1, 1, 1};
        const int op = std::discrete_distribution<int>(weights.begin(), weights.end())(rng_);
        // Cleared for selection, copying, undo, redo and the tool tap. Undo and redo change the
        // project and the undo stack by design, so neither the edit count nor the check for empty
        // steps may apply to them.
        bool recordable = true;  // the command may record a history step
        switch (op) {
            case 0: session.selectClip(clipId, trackId); recordable = false; break;
            case 1: session.toggleClipSelection(clipId, trackId); recordable = false; break;
            case 2: session.copyClip(clipId, trackId); recordable = false; break;
            case 3: session.splitClip(clipId, trackId, x); break;
            case 4: session.pasteClip(trackId, x); break;
            case 5: session.duplicateClip(clipId, trackId); break;
            case 6: session.groupClips(clipId, trackId); break;
            case 7: session.ungroupClips(clipId, trackId); break;
            case 8: session.deleteClips(clipId, trackId); break;
            case 9: session.cutClips(clipId, trackId); break;
            case 10: session.moveClip(clipId, trackId, x); break;
            // The target can be the track the clip is already on, or a track that does not exist.
            case 11: session.moveClipToTrack(clipId, trackId, pickTrack()); break;
            case 12: session.moveClipToNewTrack(clipId, trackId); break;
            // x = 30 gives 10 to 30. A negative x gives a reversed range, such as -0.5 to -1.5 for
            // x = -1.5, and x above 30 ends after the video.
            case 13: session.setTrimRange({x / 3, x}); break;
            case 14:
                session.editAudioSettings([&](EditorAudioState& a) {
                    a.videoVolume = coin() ? 0.0 : 0.7;
                    // The music stays alone half the time. Otherwise the file drawn may be the
                    // current one, which is how an edit that changes nothing gets tried.
                    if (coin()) a.musicFile = coin() ? QStringLiteral("C:\\Music\\otro.mp3") : QStringLiteral("C:\\Music\\tema.mp3");
                });
                break;
            case 15:
                session.selectClip(clipId, trackId);
                session.openAudioMenu();
                session.toggleAudioEffect(coin() ? QStringLiteral("echo") : QStringLiteral("robot"));
                // Both ways out of the panel are drawn equally often. After closing without
                // applying, an unchanged project must have an unchanged undo stack as well.
                if (coin()) session.applyAudioAndClose();
                else session.closeAudioMenu();
                break;
            case 16:
                session.selectClip(clipId, trackId);
                session.openWatermarkMenu();
                session.addVideoWatermark();
                session.setWatermarkText(coin() ? QStringLiteral("@vorela") : QStringLiteral("  "));
                if (coin()) session.finishWatermarkEditing();
                else session.closeWatermarkMenu();
                break;
            case 17:
                session.openSocialMenu();
                session.selectSocialFormat(coin() ? SocialFormat::square11 : SocialFormat::vertical916);
                if (coin()) session.applySocialFormat();
                else session.closeSocialMenu();
                break;
            case 18: {
                session.selectClip(clipId, trackId);
                session.openCensorMenu();
                session.enableManualCensor();
                const QRectF video(0, 0, 640, 360);
                // The drag is 80 by 100 pixels. With x = 30 it goes from (300, 50) to (380, 150);
                // with x below 0 it begins left of the picture.
                session.startManualCensorDraw({x * 10, 50}, video);
                session.updateManualCensorDraw({x * 10 + 80, 150}, video);
                session.endManualCensorDraw();
                if (coin()) session.toggleAutoCensorDraft();
                auto applying = session.applyManualCensorVideo();
                break;
            }
            case 19: session.undoTimelineEdit(); recordable = false; break;
            case 20: session.redoTimelineEdit(); recordable = false; break;
            case 21: session.selectClip(clipId, trackId); session.rotate90(); break;
            case 22: session.selectClip(clipId, trackId); session.flipHorizontal(); break;
            default: session.handleBottomToolTap(QStringLiteral("trim")); recordable = false; break;
        }
        const bool changed = !session.project().sameContent(before);
        if (changed && recordable) ++edits;
        // Only this direction is an error. A real change may leave the stack size alone, because
        // consecutive trim changes can share one step.
        if (recordable && !changed && session.history().undoStack.size() != undoBefore) {
            return QStringLiteral("op %1 recorded a step without changing the project").arg(op);
        }
        return QString();
    }

    // Undoes and redoes the latest step and compares the result with a copy taken first. With
    // nothing to undo there is nothing to compare, so it passes. On success the session is back
    // where it was and the random run can go on.
    bool undoRedoIsExact() {
        if (!session.history().canUndo()) return true;
        const EditorProject before = session.project();
        session.undoTimelineEdit();
        session.redoTimelineEdit();
        return session.project().sameContent(before);
    }

private:
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }

    QString pickTrack() {
        const auto& tracks = session.project().timeline.tracks;
        // The upper bound is one past the last index, and that extra value stands for the missing
        // track: with four tracks, one draw in five. It also keeps the draw valid when there are
        // no tracks.
        const int i = std::uniform_int_distribution<int>(0, int(tracks.size()))(rng_);
        return i == tracks.size() ? QStringLiteral("missing-track") : tracks.at(i).id();
    }

    // Returns the track id first and the clip id second. Either may name something that does not
    // exist, so that commands are also tried with stale ids.
    std::pair<QString, QString> pickClip() {
        const EditorTimelineState& t = session.project().timeline;
        // Half the time the selected track is reused, which makes commands meet the current
        // selection more often than a plain draw would.
        const QString trackId = t.selectedTrackId && coin() ? *t.selectedTrackId : pickTrack();
        const auto track = t.trackById(trackId);
        // The order matters: the track is tested before it is read, and a track without clips
        // never reaches the index draw below, whose upper bound would be -1. One draw in ten gives
        // a missing clip even on a track that has clips.
        if (!track || track->clips().isEmpty() || std::uniform_int_distribution<int>(0, 9)(rng_) == 0) {
            return {trackId, QStringLiteral("missing-clip")};
        }
        const auto& clips = track->clips();
        return {trackId, clips.at(std::uniform_int_distribution<int>(0, int(clips.size()) - 1)(rng_)).id()};
    }

    std::mt19937 rng_;
};

// Runs 800 steps for each of four seeds, each with a new session. The fakes are declared first, so
// they outlive the sessions that use them.
TEST(EditorSessionRandom, StaysConsistentAndUndoRedoAndSavingAreExact) {
    test::ScopedFakeServices fakes;
    for (unsigned seed : {11u, 2024u, 777u, 31337u}) {
        RandomSession random(seed);
        for (int i = 0; i < 800; ++i) {
            const QString stepProblem = random.step();
            ASSERT_TRUE(stepProblem.isEmpty()) << "seed " << seed << " step " << i << ": " << qPrintable(stepProblem);
            const QString problem = random.session.checkConsistency();
            ASSERT_TRUE(problem.isEmpty()) << "seed " << seed << " step " << i << ": " << qPrintable(problem);
            // Steps 0, 7, 14 and so on up to 798, which is 115 checks per seed.
            if (i % 7 == 0) {
                ASSERT_TRUE(random.undoRedoIsExact()) << "seed " << seed << " step " << i;
            }
            if (i % 50 == 0) {
                // The saved file holds the project (all but the clipboard).
                const ProjectFileResult read = parseProjectFileText(projectFileText(random.session.project()));
                ASSERT_TRUE(read.ok()) << qPrintable(read.error);
                // The clipboard is emptied in a copy, so the session keeps its own and later
                // pastes still have something to work with.
                EditorProject expected = random.session.project();
                expected.timeline.clipboardClips.clear();
                EXPECT_TRUE(read.content->project.sameContent(expected)) << "seed " << seed << " step " << i;
            }
        }
        // Guards the test itself: if nearly all commands were refused, the checks above would pass
        // without having tested much.
        EXPECT_GT(random.edits, 150) << "too few commands changed the project to mean anything";
    }
}

}  // namespace
}  // namespace vorela
