#pragma once

// The video editor as the video shots picture it: a screen whose session
// holds a project built from media generated once per run (FFmpeg test
// patterns and tones), played by the real libmpv players when they can be
// opened (the fakes' grey frames otherwise).
//
//   {QStringLiteral("video-timeline-zoomed"), makeVideoEditorScreen,
//    [](Screen& s) { loadFixtureProject(videoEditor(s)); /* then act on it */ }, 900}

#include <QString>
#include <functional>

namespace vorela {
class Screen;
class VideoEditorScreen;
}

namespace vorela::screenshots {

// Made on first use in the temporary folder.
struct VideoFixtureMedia {
    QString mainVideo;     // 12 s, 1280×720, test pattern with a tone
    QString overlayVideo;  // 5 s, 640×360, another pattern with a tone
    QString music;         // 20 s tone (MP3)
};
const VideoFixtureMedia& videoFixtureMedia();

// A new editor screen that offers no recovery (the shots start clean).
Screen* makeVideoEditorScreen();
VideoEditorScreen& videoEditor(Screen& screen);

// Loads the main video, adds the overlay on a new layer (at 3 s) and the
// music, selects the main clip and waits until the players, filmstrips and
// the waveform are ready.
void loadFixtureProject(VideoEditorScreen& screen);

// Spins the event loop until done() holds; throws naming what after two
// minutes.
void waitForVideoShot(const std::function<bool()>& done, const char* what);

}  // namespace vorela::screenshots
