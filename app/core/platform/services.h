#pragma once

#include <functional>
#include <memory>

#include "core/platform/accelerometer.h"
#include "core/platform/audio_player.h"
#include "core/platform/clock.h"
#include "core/platform/debug_log.h"
#include "core/platform/file_picker.h"
#include "core/platform/folders.h"
#include "core/platform/gallery_channel.h"
#include "core/platform/http_client.h"
#include "core/platform/preference_store.h"
#include "core/platform/share_sheet.h"
#include "core/platform/url_opener.h"
#include "core/platform/video_player.h"

namespace vorela {

class JobRunner;

// The platform services the application runs on. The VORELA runner
// registers the real ones at start-up; tests register fakes.
struct Services {
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<Folders> folders;
    std::shared_ptr<FilePicker> filePicker;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<GalleryChannel> gallery;
    std::shared_ptr<DebugLog> debugLog;
    std::shared_ptr<Clock> clock;
    std::function<std::unique_ptr<AudioPlayer>()> makeAudioPlayer;
    std::function<std::unique_ptr<VideoPlayer>()> makeVideoPlayer;
    std::function<std::unique_ptr<Accelerometer>()> makeAccelerometer;
    // The application's background jobs (media/jobs); made on first use
    // when nobody registered one.
    std::shared_ptr<JobRunner> jobs;
};

// The registered services. Before anything is registered every member is
// empty except debugLog (standard output) and clock (system clock).
Services& services();

// Replaces the registered services; members left empty keep the defaults
// for debugLog and clock.
void registerServices(Services registered);

}  // namespace vorela
